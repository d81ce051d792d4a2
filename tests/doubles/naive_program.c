/* Control for the planted-library journey: a program that imports user32 and version at load time, as
   an unprotected setup would, and so takes a library planted beside it. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  (void)instance, (void)previous, (void)show;
  if (lstrcmpA(commandLine, "never") == 0) {
    MessageBoxA(NULL, "", "", 0);
    GetFileVersionInfoSizeA("", NULL);
  }
  return 0;
}
