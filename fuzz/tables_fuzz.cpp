// Feeds arbitrary bytes to the readers of the data tables: the feature matrix file reader, the
// associative array's XML reader and attribute adder, and the text number checks and scanners.
// The first byte picks the reader; the rest is its input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "dstruct/number_prefix.h"
#include "fuzz_support.h"
#include "vyrkestrum/VYR_dstruct.h"

using namespace vyr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(Data + 1), Size - 1);
  switch (Data[0] % 3) {
    case 0: {  // the matrix file goes through a real file: text files read only files
      static const std::string path = fuzz::ScratchFilePath("vyr_fuzz_tables_", ".ftm");
      if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(input.data(), 1, input.size(), f);
        std::fclose(f);
      }
      TFeatureMatrix m(nullptr);
      m.Load(path);
      for (Integer f = 1; f <= m.NFeatures(); ++f)
        if (m.GetFeatProps(f)->FeatKind != fkUndefined)
          for (Integer o = 1; o <= m.NObjects() && o <= 4; ++o) m.GetFeatValStr(f, o);
      // Whatever a file declares, the operations that walk every object and the counts at their
      // limit stay inside Integer (whole walks only where they are quick enough for fuzzing).
      if (Int64(m.NObjects()) * (m.NFeatures() + 1) <= 100000) {
        m.ResetToDefault();
        m.Save(path);
      }
      m.InsertObject(1);
      // A new feature makes a cell per object: quick enough only for modest object counts.
      if (m.NObjects() <= 100000) m.InsertFeature(m.NFeatures() + 1);
      if (m.NFeatures() > 0) {
        m.GetFeatProps(1)->FeatKind = static_cast<TFeatKind>(input.empty() ? 0 : input[0]);
        try {
          m.SetFeatValStr(1, 1, "1");
        } catch (const EVYRDStructError&) {
        }
      }
      break;
    }
    case 1: {
      TStringStream s(input);
      TAssocArray a(nullptr);
      a.ReadFromXMLStream(s, "");
      a.AddXMLAttributes(input);
      TStringStream out;
      a.WriteToXMLStream(out, true, input);
      break;
    }
    default:
      detail::StartsWithNumber(input);
      detail::ScanTextNumber(input);
  }
  return 0;
}
