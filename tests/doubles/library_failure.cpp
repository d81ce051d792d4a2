// Test double built as the shipped programs are (without exceptions, with their ends of the C++
// library's failures): it meets the failure its argument names, one the library would raise.
//   memory   memory that cannot be had (more than a 32-bit process can hold)
//   range    an element outside a string (std::string::at)
//   length   a string longer than the library allows
//   nothrow  memory that cannot be had, asked for without an exception: null, and the program goes on
//            (it then ends with 7)
// Ending with 0 means it went on past the failure.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  std::string text = "x";
  if (std::strcmp(commandLine, "memory") == 0) {
    volatile char* block = static_cast<char*>(::operator new(SIZE_MAX / 2 + std::strlen(commandLine)));
    block[0] = 1;
  } else if (std::strcmp(commandLine, "range") == 0) {
    text.at(text.size() + std::strlen(commandLine)) = 'y';
  } else if (std::strcmp(commandLine, "length") == 0) {
    text.reserve(text.max_size() + std::strlen(commandLine));
  } else if (std::strcmp(commandLine, "nothrow") == 0) {
    if (::operator new(SIZE_MAX / 2 + std::strlen(commandLine), std::nothrow) == nullptr) return 7;
  }
  return 0;
}
