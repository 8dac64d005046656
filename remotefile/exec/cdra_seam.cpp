// The executor's binding to the character conversion service library.
#include "cdra_seam.h"

namespace ddc {
namespace {

const CdraServices kLibrary = {::CDRMSCI, ::CDRMSCP, ::CDRMSCC, ::CDRGESE, ::CDRGCTL, ::CDRSMXC};
const CdraServices* g_services = &kLibrary;

}  // namespace

const CdraServices& libraryCdraServices() { return kLibrary; }
const CdraServices& cdra() { return *g_services; }
const CdraServices* setCdraServices(const CdraServices* services) {
  const CdraServices* previous = g_services;
  g_services = services ? services : &kLibrary;
  return previous;
}

}  // namespace ddc
