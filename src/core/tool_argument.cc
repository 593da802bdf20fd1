/*
 * Turns a tool argument into run settings by normalising it and interpreting it from default
 * settings; each outcome other than settings becomes a failure that says why.
 */
#include "core/tool_argument.h"

#include <string>

#include "core/command_grammar.h"

namespace core {

Result<RunSettings> SettingsForArgument(std::string_view argument) {
  std::string text = NormaliseCommandTail(argument);
  // Blank text is refused before interpretation, so "  " gets the hint with an example.
  if (text.empty())
    return Failure::About(FailureSubject::Kind::kAs,
                          "needs the argument tintor2 would get, such as \"120 A\"");
  CommandChoice choice = InterpretCommandText(text, RunSettings{});
  switch (choice.kind) {
    case CommandChoice::Kind::kSettings:
      return choice.settings;
    case CommandChoice::Kind::kFailure:
      return Failure::Message("tintor2 " + std::string(argument) + " stops with " +
                              DescribeFailure(choice.failure) + " before it patches anything");
    default:
      return Failure::Message("tintor2 " + std::string(argument) + " patches nothing");
  }
}

}  // namespace core
