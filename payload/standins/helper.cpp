// Stand-in of a small helper program (volwake.exe, sysrvc.exe): shows nothing and ends at once.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
