// The feature matrix in its typical use: a small data set of measured samples is built, typed,
// filled, named from a template, saved as a text file, loaded back and summarised.
#include <vyrkestrum/VYR_dstruct.h>

#include <cstdio>
#include <filesystem>
#include <string>

using namespace vyr;

namespace {

const char* KindName(TFeatKind kind) {
  static const char* const names[] = {"undefined", "integer", "double", "string", "tri-state"};
  return kind <= fkTriState ? names[kind] : "?";
}

void PrintSummary(TFeatureMatrix& m) {
  std::printf("%d features x %d objects\n", m.NFeatures(), m.NObjects());
  for (Integer f = 1; f <= m.NFeatures(); ++f) {
    const TFeatMatProps& p = *m.GetFeatProps(f);
    std::printf("  #%-3d %-10s %-9s %-22s", p.FeatNum, p.FeatName.c_str(), KindName(p.FeatKind), p.Comment.c_str());
    for (Integer o = 1; o <= m.NObjects(); ++o) std::printf(" %8s", m.GetFeatValStr(f, o).c_str());
    std::printf("\n");
  }
}

}  // namespace

int main() {
  TFeatureMatrix m(nullptr);
  m.SetName("Samples");
  m.SetNFeats(4);
  m.SetNObjs(3);

  // Kinds and descriptions.
  const TFeatKind kinds[] = {fkString, fkInteger, fkDouble, fkTriState};
  const char* comments[] = {"site code", "count of particles", "mass in mg", "passed inspection"};
  for (Integer f = 1; f <= 4; ++f) {
    TFeatMatProps* p = m.GetFeatProps(f);
    p->FeatKind = kinds[f - 1];
    p->Comment = comments[f - 1];
  }
  m.RenumberFeatures(0, 0, 100, 10);
  m.GenerateFeatNames("F<%D-3%>", 0, 0, 100, 10);  // F100, F110, ...

  // Values through the typed setters: each is checked against the feature's kind.
  int changes = 0;
  m.OnChange = [&](TObject*) { ++changes; };
  const char* sites[] = {"N-12", "S-03", "E-44"};
  for (Integer o = 1; o <= 3; ++o) {
    m.SetFeatValStr(1, o, sites[o - 1]);
    m.SetFeatValint(2, o, 1200 + 37 * o);
    m.SetFeatValDouble(3, o, 0.125 * o);
  }
  m.Fill(4, tsTrue);
  m.SetFeatValTriState(4, 2, tsFalse);
  try {
    m.SetFeatValStr(2, 1, "12.5");
  } catch (const EVYRDStructError& e) {
    std::printf("refused: %s\n", e.Message().c_str());
  }
  std::printf("%d changes reported\n", changes);

  // Save, load into a second matrix, and summarise what came back.
  const std::string file = (std::filesystem::temp_directory_path() / "vyr_featmatrix_showcase.ftm").generic_string();
  m.Save(file);
  TFeatureMatrix back(nullptr);
  const Integer result = back.Load(file);
  std::printf("saved to %s, loaded back with result %d\n", file.c_str(), result);
  PrintSummary(back);
  std::printf("total mass %.3f mg, feature named f120 is #%d\n",
              back.GetFeatValDouble(3, 1) + back.GetFeatValDouble(3, 2) + back.GetFeatValDouble(3, 3),
              back.FindFeatName("f120"));
  std::filesystem::remove(file);
  return result == 0 ? 0 : 1;
}
