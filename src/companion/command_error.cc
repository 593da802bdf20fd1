#include "companion/command_error.h"

namespace companion {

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
  }
  return {};
}

}  // namespace companion
