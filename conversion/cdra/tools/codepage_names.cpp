#include "codepage_names.h"

namespace cdra {
namespace {

struct Name {
  int codePage;
  const char* name;
};

// Numbered aliases wherever the libraries have one. Code page 277 has only a
// country alias, and code page 943 only its maker's name.
constexpr Name kNames[] = {
    // Host (EBCDIC) single-byte
    {37, "CP037"},
    {273, "CP273"},
    {277, "EBCDIC-CP-DK"},
    {278, "CP278"},
    {280, "CP280"},
    {284, "CP284"},
    {285, "CP285"},
    {290, "CP290"},
    {297, "CP297"},
    {500, "CP500"},
    {1047, "CP1047"},
    // Host mixed single- and double-byte
    {930, "CP930"},
    {939, "CP939"},
    // PC single-byte and mixed
    {437, "CP437"},
    {850, "CP850"},
    {852, "CP852"},
    {864, "CP864"},
    {943, "IBM943"},
    // ISO and Windows
    {819, "ISO-8859-1"},
    {1252, "CP1252"},
    {1256, "CP1256"},
    // Unicode forms (big-endian, as the host services exchange them)
    {1200, "UTF-16BE"},
    {1208, "UTF-8"},
    {13488, "UCS-2BE"},
};

}  // namespace

const char* iconvName(int codePage) {
  for (const Name& n : kNames)
    if (n.codePage == codePage) return n.name;
  return nullptr;
}

}  // namespace cdra
