// How a shipped program ends at a failure that the C++ library would raise as an exception, which the
// programs are built without: memory that cannot be had, a broken precondition of a library call.
// The program ends at once, without a message (a GUI program has no console, and a box would hold an
// unattended run), with exit code 1603, "failed or not complete": what the run changed stays with its
// journal, which the next run finds and puts back.
// These definitions, on the link line of each shipped program only, take the place of the library's
// own, which raise exceptions and so would link its exception machinery (the unwinder, the exception
// classes and the strings they hold) into the program; the standard's replaceable operator new among them.
#include <cstdlib>
#include <new>

namespace {

constexpr int kFailedRun = 1603;  // ERROR_INSTALL_FAILURE

[[noreturn]] void EndAtFailure() { std::_Exit(kFailedRun); }

}  // namespace

namespace {

// The standard's allocation loop: a handler installed with std::set_new_handler runs until the memory
// comes or it ends the program; null when there is no handler.
void* Allocate(std::size_t size) {
  for (;;) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) return nullptr;
    handler();
  }
}

}  // namespace

// As the standard has them, but for the exception: without the memory the program ends, and the
// nothrow forms give null (their callers, such as a sort's temporary buffer, do without).
void* operator new(std::size_t size) {
  void* block = Allocate(size);
  if (block == nullptr) EndAtFailure();
  return block;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }

namespace std {

void __throw_bad_alloc() { EndAtFailure(); }
void __throw_bad_array_new_length() { EndAtFailure(); }
void __throw_bad_cast() { EndAtFailure(); }
void __throw_bad_exception() { EndAtFailure(); }
void __throw_bad_function_call() { EndAtFailure(); }
void __throw_bad_typeid() { EndAtFailure(); }
void __throw_domain_error(const char*) { EndAtFailure(); }
void __throw_invalid_argument(const char*) { EndAtFailure(); }
void __throw_length_error(const char*) { EndAtFailure(); }
void __throw_logic_error(const char*) { EndAtFailure(); }
void __throw_out_of_range(const char*) { EndAtFailure(); }
void __throw_out_of_range_fmt(const char*, ...) { EndAtFailure(); }
void __throw_overflow_error(const char*) { EndAtFailure(); }
void __throw_range_error(const char*) { EndAtFailure(); }
void __throw_runtime_error(const char*) { EndAtFailure(); }
void __throw_underflow_error(const char*) { EndAtFailure(); }

}  // namespace std

// The handler of std::terminate; the library's own writes the exception's type name to the standard
// error output, which a GUI program has not, and for that links a name demangler of about 46 KB.
namespace __gnu_cxx {

void __verbose_terminate_handler() { EndAtFailure(); }

}  // namespace __gnu_cxx
