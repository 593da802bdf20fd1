/*
 * Words a core failure for the command line. OptionWords chooses, by the kind of the subject, the
 * text set before and after the failure's own message, and CommandError takes that function as its
 * template argument. For kTableBase it also calls DescribeBases, which lists what base each file
 * name gives.
 */
#include "companion/command_error.h"

namespace companion {

std::string DescribeBases(const core::BasesByName& bases) {
  std::string text;
  for (const core::BasesByName::Name& name : bases.names) {
    if (!text.empty()) text += ", ";
    // Tests the optional, not the number in it, so a base of 0 still counts as a base.
    if (name.baseOffset) {
      text += "--base " + std::to_string(*name.baseOffset) + " for " + std::string(name.fileName);
    } else {
      text += "none for " + std::string(name.fileName) + " (tintor2 refuses one of " +
              std::to_string(bases.length) + " bytes)";
    }
  }
  return text;
}

core::SubjectWords OptionWords(const core::FailureSubject& subject) {
  using Kind = core::FailureSubject::Kind;
  switch (subject.kind) {
    case Kind::kNone:
      return {};
    case Kind::kRecolorChoice:
      return {"give either --as \"ARGUMENT\" (as tintor2 takes it), --map MAP or --map-file FILE",
              ""};
    case Kind::kAs:
      return {"--as ", ""};
    case Kind::kMap:
      return {"--map ", ""};
    case Kind::kMapFile:
      return {"--map-file " + subject.name + " ", ""};
    case Kind::kUnnamedMap:
      return {"--map-file " + subject.name + " ", " with --name NAME"};
    case Kind::kPaletteFile:
      return {"--palette " + subject.name + ": ", ""};
    case Kind::kNoPalette:
      return {
          "",
          ": --palette FILE takes the palette from another, such as the IWAD it is played with"};
    case Kind::kUnknownRelease:
      return {"", "; give --base N to build anyway"};
    case Kind::kTableBase:
      return {"",
              ": give --base N, the one it was built with (" + DescribeBases(subject.bases) + ")"};
  }
  // The switch has no default, so a compiler that checks switches can point out a kind left
  // without words.
  return {};
}

}  // namespace companion
