// PNG bytes from the network: decoded when they are a picture of a sane size, refused otherwise.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/bitmap.h"
#include "support/temp_dir.h"

namespace {

std::string Png(int w, int h, const plumvale::test::TempDir& dir) {
  platform::Bitmap bitmap(w, h);
  bitmap.Set(0, 0, platform::Color32(10, 20, 30, 255));
  bitmap.Set(w - 1, h - 1, platform::Color32(200, 100, 50, 128));
  bitmap.WritePng((dir / "p.png").string());
  std::ifstream in(dir / "p.png", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BitmapDecode, PngBytesDecodeOrGiveNothing) {
  plumvale::test::TempDir dir;
  const std::string png = Png(40, 20, dir);
  const platform::Bitmap ok = platform::Bitmap::DecodePng(png);
  ASSERT_EQ(ok.width, 40);
  ASSERT_EQ(ok.height, 20);
  EXPECT_EQ(ok.At(0, 0).r, 10);
  EXPECT_EQ(ok.At(39, 19).a, 128);
  EXPECT_TRUE(platform::Bitmap::DecodePng(png, 39).Empty()) << "wider than allowed";
  EXPECT_TRUE(platform::Bitmap::DecodePng(png.substr(0, png.size() / 2)).Empty()) << "cut short";
  EXPECT_TRUE(platform::Bitmap::DecodePng("GIF89a not a png at all, not at all").Empty());
  EXPECT_TRUE(platform::Bitmap::DecodePng("").Empty());
  std::string huge = png;
  huge[16] = '\x7f';  // the header claims a width of about two billion
  EXPECT_TRUE(platform::Bitmap::DecodePng(huge).Empty());
}

}  // namespace
