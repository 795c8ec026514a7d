// The designer plug-in: Register puts the library's thirteen palette components on the page
// "Vyr-Kestrum". Loading the plug-in starts the runtime modules it uses, in its own order, and
// unloading ends them in reverse; the counted steps make this harmless next to the runtime's own.
// The palette icons are bitmap resources named after the classes in the Windows DLL and the same
// BMP bytes behind VyrPaletteIcon in the POSIX plug-in.
#include <cstddef>
#include <cstring>
#include <iterator>

#include "host/system/load_hooks.h"
#include "vyrkestrum/VYR_dstruct.h"
#include "vyrkestrum/VYR_filesys.h"
#include "vyrkestrum/VYR_htmlsupport.h"
#include "vyrkestrum/VYR_stringl.h"
#include "vyrkestrum/VYR_vyrcolors.h"
#include "vyrkestrum/host/designer.h"
#include "vyrkestrum/host/modules.h"

namespace {

constexpr vyr::TVyrModule kModules[] = {vyr::vmUnivconst, vyr::vmVyrbase,     vyr::vmVyrcolors, vyr::vmStringl,
                                        vyr::vmStreams,   vyr::vmHtmlsupport, vyr::vmDstruct,   vyr::vmFilesys};

void StartUsedModules() {
  for (vyr::TVyrModule m : kModules) vyr::StartModule(m);
}

void EndUsedModules() {
  for (auto m = std::size(kModules); m-- > 0;) vyr::EndModule(kModules[m]);
}

struct PaletteIcon {
  const char* Name;
  const unsigned char* Data;
  std::size_t Size;
};
#include "registration/palette_icons.inc"

}  // namespace

VYR_ON_LOAD_AND_UNLOAD(StartUsedModules, EndUsedModules)

extern "C" VYR_PLUGIN_EXPORT void Register() {
  using namespace vyr;
  RegisterComponents("Vyr-Kestrum",
                     {T2DArrayStack::ClassInfo(), TAssocArray::ClassInfo(), TBitFld::ClassInfo(),
                      TByteMatrix::ClassInfo(), TColorArray::ClassInfo(), TFifo::ClassInfo(), TGrep::ClassInfo(),
                      THtmlProducer::ClassInfo(), TRLEncoder::ClassInfo(), TStringAccu::ClassInfo(),
                      TStringArray::ClassInfo(), TStringStack::ClassInfo(), TUnivSaveDialog::ClassInfo()});
}

// The BMP bytes of the palette icon Name ("TGREP", ...); false for a name without one.
extern "C" VYR_PLUGIN_EXPORT bool VyrPaletteIcon(const char* Name, const unsigned char** Data, std::size_t* Size) {
  for (const PaletteIcon& icon : kPaletteIcons)
    if (Name && std::strcmp(icon.Name, Name) == 0) {
      *Data = icon.Data;
      *Size = icon.Size;
      return true;
    }
  return false;
}
