// The handler that ends a shipped program when an exception escapes: it ends it at once.
// The standard library's own handler writes the exception's type name to the standard error output,
// which a GUI program has not, and for that links a name demangler of about 46 KB into the program.
// This definition, on the link line of each shipped program, takes that handler's place.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
