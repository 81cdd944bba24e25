// The yardstick of the bench: a bare loop that only reads a file through a
// 64 KiB buffer, splits it at line feeds (a CR before the LF is dropped),
// pads each line to 255 blanks and writes its first 74 columns with CR LF.
// It formats nothing; it shows what the machine gives for that much work.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bare_loop FILE > OUT\n");
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  if (in == nullptr) return 1;
  static char input[1 << 16];
  static char output[1 << 16];
  char row[255];
  std::size_t out_length = 0, row_length = 0;
  std::memset(row, ' ', sizeof row);
  auto put_row = [&] {
    if (out_length + 76 > sizeof output) {
      std::fwrite(output, 1, out_length, stdout);
      out_length = 0;
    }
    std::memcpy(output + out_length, row, 74);
    output[out_length + 74] = '\r';
    output[out_length + 75] = '\n';
    out_length += 76;
    std::memset(row, ' ', sizeof row);
    row_length = 0;
  };
  for (;;) {
    std::size_t got = std::fread(input, 1, sizeof input, in);
    if (got == 0) break;
    const char* p = input;
    const char* end = input + got;
    while (p < end) {
      const char* lf =
          static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      const char* stop = lf != nullptr ? lf : end;
      std::size_t n = static_cast<std::size_t>(stop - p);
      if (n > 0 && stop[-1] == '\r') --n;
      if (n > sizeof row - row_length) n = sizeof row - row_length;
      std::memcpy(row + row_length, p, n);
      row_length += n;
      if (lf == nullptr) break;
      put_row();
      p = lf + 1;
    }
  }
  std::fwrite(output, 1, out_length, stdout);
  std::fclose(in);
  return 0;
}
