/*
 * Words core failures and refusals for the page by naming the field at fault, where FieldWords
 * supplies the words put around the core's message.
 */
#include "page/page_error.h"

namespace page {

core::SubjectWords FieldWords(const core::FailureSubject& subject) {
  using Kind = core::FailureSubject::Kind;
  // An empty pair leaves the core's message standing alone.
  switch (subject.kind) {
    case Kind::kNone:
    case Kind::kNoPalette:
    case Kind::kUnknownRelease:  // the page takes no base: the file's words say it all
    case Kind::kTableBase:
      return {};
    case Kind::kRecolorChoice:
      return {"Give a map", ""};
    case Kind::kAs:
      return {"The argument ", ""};
    case Kind::kMap:
      return {"Map, ", ""};
    case Kind::kMapFile:
    case Kind::kUnnamedMap:
      return {"Map file " + subject.name + ", ", ""};
    case Kind::kPaletteFile:
      return {"Palette file " + subject.name + ": ", ""};
  }
  // With no default label above, a compiler can warn of a kind left out.
  return {};
}

std::string DescribePageFailure(const core::Failure& failure) {
  return core::DescribeFailure(failure, &FieldWords);
}

std::string DescribePageRefusal(const core::Refusal& refusal) {
  // This kind must come with its stop set: Failure(5) there ends the sentence as "error 5 (Illegal
  // function call)".
  if (refusal.kind == core::Refusal::Kind::kStoppedPass) {
    return "Map, the pass would stop with " + DescribePageFailure(*refusal.stop);
  }
  return refusal.why;
}

std::string DescribePageStop(const core::Stop& stop) {
  if (const core::Refusal* refusal = std::get_if<core::Refusal>(&stop)) {
    return DescribePageRefusal(*refusal);
  }
  return DescribePageFailure(std::get<core::Failure>(stop));
}

}  // namespace page
