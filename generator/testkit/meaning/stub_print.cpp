// A stand-in for the model's print file until its own implementation lands:
// it prints nothing.
#include "print.h"

namespace testkit::meaning {

PrintFile::PrintFile(const Parts& parts) : parts_(parts) {}
void PrintFile::display(const Map&, const std::map<std::string, FieldValue>&) {}
std::vector<PrintPage> PrintFile::pages() const { return pages_; }

}  // namespace testkit::meaning
