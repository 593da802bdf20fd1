// One description of a failure, which every part of both programs carries up
// to the one place that reports it: an error number and the place in the
// tool where it arose, or, for what only the companion refuses, its message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Shown as SSSS:OOOO in the error report. Every failure site has its own
// fixed pair; the values only have to be stable and distinct.
struct FailureSite {
  uint16_t segment = 0;
  uint16_t offset = 0;
};

// An error number at its site and nothing more: what the pass's byte rule
// gives for a record. It stays trivially copyable, so that the outcome of
// every record stays in registers; it becomes a Failure once the pass stops.
struct NumberedFailure {
  int errorNumber = 0;
  FailureSite site{};
};

// What tintor2 makes of a file of `length` bytes under each name it reads it
// by: the base offset it maps a table onto, or none where it refuses the file.
struct BasesByName {
  struct Name {
    std::string_view fileName;
    std::optional<int32_t> baseOffset;

    bool operator==(const Name&) const = default;
  };
  uint64_t length = 0;
  std::vector<Name> names;

  bool operator==(const BasesByName&) const = default;
};

// What a failure is about, where it is something the user gave: each front
// end words it as its own (the companion as the option that gave it, the
// page as its field), around the failure's words.
struct FailureSubject {
  enum class Kind {
    kNone,
    kRecolorChoice,   // neither or more than one way to recolor was given: no words of its own
    kAs,              // tintor2's argument, as a recolor
    kMap,             // a translation's text
    kMapFile,         // a TRNSLATE lump's file, `name`
    kUnnamedMap,      // a translation to pick from the lump in `name`, none named
    kPaletteFile,     // the other file a palette is read from, `name`
    kNoPalette,       // the file has no palette of its own
    kUnknownRelease,  // a game file name of a length tintor2 refuses: a base must be given
    kTableBase,       // no known base, or more than one, fits the table: `bases` tells
  };
  Kind kind = Kind::kNone;
  std::string name;   // the file it names, where it names one
  BasesByName bases;  // kTableBase: the base the file would have under each name
};

struct Failure {
  Failure() = default;
  Failure(NumberedFailure numbered)  // NOLINT: implicit on purpose, as above
      : errorNumber(numbered.errorNumber), site(numbered.site) {}
  Failure(int number, FailureSite where) : errorNumber(number), site(where) {}
  // A number whose site its caller names (see At).
  explicit Failure(int number) : errorNumber(number) {}

  // A failure told in words, with no error number.
  static Failure Message(std::string text) {
    Failure failure;
    failure.message = std::move(text);
    return failure;
  }
  // A failure in words about what the user gave: `text` says what is wrong
  // with it, each front end names it.
  static Failure About(FailureSubject::Kind kind, std::string text, std::string name = "") {
    Failure failure = Message(std::move(text));
    failure.subject = FailureSubject{kind, std::move(name), {}};
    return failure;
  }
  // The same failure, arisen at `where`: a rule that cannot know its site
  // (a number read, a transfer) leaves it to its caller.
  Failure At(FailureSite where) const {
    Failure placed = *this;
    placed.site = where;
    return placed;
  }

  int errorNumber = 0;  // 0 for a failure that has only its message
  FailureSite site{};
  std::string message;  // the wording of a failure without an error number
  FailureSubject subject;
};

// The one wording of a failure for a message, but for its subject: its own
// words, or "error 5 (Illegal function call)". Each front end names the
// subject (its SubjectWording, below) and adds its own prefix and status.
std::string DescribeFailure(const Failure& failure);

// How a front end names a failure's subjects: the text before the failure's
// words and after them, for each kind but kNone.
struct SubjectWords {
  std::string before;
  std::string after;
};
using SubjectWording = SubjectWords (*)(const FailureSubject& subject);

// The failure worded whole, its subject named as `wording` names it.
std::string DescribeFailure(const Failure& failure, SubjectWording wording);

// The run-time's own failure sites; the tool names its own.
inline constexpr uint16_t kRuntimeSegment = 0x0E71;
inline constexpr FailureSite kOutOfMemorySite{kRuntimeSegment, 0x0042};
inline constexpr FailureSite kLineInputEndSite{kRuntimeSegment, 0x01E3};

}  // namespace core
