/*
 * Puts the --as argument through the tool's own normalising and interpreting and passes on only an
 * outcome that yields settings; a stop or any other outcome becomes a message.
 */
#include "core/preview_settings.h"

#include <string>

#include "core/command_grammar.h"

namespace table {

core::Result<tool::RunSettings> SettingsForArgument(std::string_view argument) {
  using support::Failure;
  std::string text = tool::NormaliseCommandTail(argument);
  // Tested after normalising, so an argument that normalises to nothing gets this hint too, as an
  // empty one does.
  if (text.empty())
    return Failure::Message("--as needs the argument tintor2 would get, such as \"120 A\"");
  tool::CommandChoice choice = tool::InterpretCommandText(text, tool::RunSettings{});
  switch (choice.kind) {
    case tool::CommandChoice::Kind::kSettings:
      return choice.settings;
    case tool::CommandChoice::Kind::kFailure:
      return Failure::Message("tintor2 " + std::string(argument) + " stops with " +
                              support::DescribeFailure(choice.failure) +
                              " before it patches anything");
    default:
      return Failure::Message("tintor2 " + std::string(argument) + " patches nothing");
  }
}

}  // namespace table
