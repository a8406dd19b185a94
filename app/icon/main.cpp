// quarrowen-icon: writes the game's icon as a PNG, SIZE pixels a side (256 unless given).
//   quarrowen-icon OUT.png [SIZE]

#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/icon/BusIcon.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: quarrowen-icon OUT.png [SIZE]\n");
    return 2;
  }
  const int size = argc == 3 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 4096) {
    std::fprintf(stderr, "quarrowen-icon: SIZE is from 16 to 4096 pixels, not '%s'\n", argv[2]);
    return 2;
  }
  const app::IconImage icon = app::DrawBusIcon(size);
  if (stbi_write_png(argv[1], icon.size, icon.size, 4, icon.rgba.data(), icon.size * 4) == 0) {
    std::fprintf(stderr, "quarrowen-icon: %s could not be written\n", argv[1]);
    return 1;
  }
  return 0;
}
