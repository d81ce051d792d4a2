// Scaling of the designed layout to the pixels of a display of another DPI.
#include "runtime/DpiScale.h"

namespace win {

int Scaled(int value, UINT dpi) {
  long long scaled = static_cast<long long>(value < 0 ? -value : value) * dpi;
  int magnitude = static_cast<int>((scaled + kDesignDpi / 2) / kDesignDpi);
  return value < 0 ? -magnitude : magnitude;
}

Box ScaledBox(Box box, UINT dpi) {
  int left = Scaled(box.x, dpi), top = Scaled(box.y, dpi);
  return {left, top, Scaled(box.x + box.width, dpi) - left, Scaled(box.y + box.height, dpi) - top};
}

}  // namespace win
