// The code page name table: every code page the tree converts opens in iconv as
// a converter of the right family, and a number without a name gets none.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "codepage_names.h"

namespace {

// "A" in the code page, from UTF-8.
std::string letterA(const char* name) {
  iconv_t cd = iconv_open(name, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "(not opened)";
  char in[] = "A", out[8];
  char *ip = in, *op = out;
  size_t il = 1, ol = sizeof out;
  size_t rc = iconv(cd, &ip, &il, &op, &ol);
  if (rc != static_cast<size_t>(-1)) rc = iconv(cd, nullptr, nullptr, &op, &ol);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) return "(refused)";
  return std::string(out, static_cast<size_t>(op - out));
}

TEST(CodePageNames, EveryNamedCodePageOpensAsItsFamily) {
  const std::string ebcdic = "\xC1", ascii = "A", wide = std::string("\0A", 2);
  struct Case {
    int codePage;
    const std::string& a;
  } cases[] = {
      {37, ebcdic},   {273, ebcdic},  {277, ebcdic},  {278, ebcdic},   {280, ebcdic},
      {284, ebcdic},  {285, ebcdic},  {290, ebcdic},  {297, ebcdic},   {500, ebcdic},
      {1047, ebcdic}, {930, ebcdic},  {939, ebcdic},  {437, ascii},    {850, ascii},
      {852, ascii},   {864, ascii},   {943, ascii},   {819, ascii},    {1252, ascii},
      {1256, ascii},  {1208, ascii},  {1200, wide},   {13488, wide},
  };
  for (const Case& c : cases) {
    const char* name = cdra::iconvName(c.codePage);
    ASSERT_NE(name, nullptr) << c.codePage;
    EXPECT_EQ(letterA(name), c.a) << c.codePage << " " << name;
  }
}

TEST(CodePageNames, NumbersWithoutANameGetNone) {
  for (int n : {0, -1, 1, 4242, 65535, 1 << 20}) EXPECT_EQ(cdra::iconvName(n), nullptr) << n;
}

}  // namespace
