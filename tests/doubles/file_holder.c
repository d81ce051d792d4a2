/* Test double of another program using an installed file: holds the file named by its argument open
   for reading, sharing reading only (as a program that uses a library does), until it is ended. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  HANDLE file = CreateFileA(commandLine, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
  (void)instance, (void)previous, (void)show;
  if (file == INVALID_HANDLE_VALUE) return 1;
  Sleep(INFINITE);
  return 0;
}
