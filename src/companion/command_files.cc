#include "companion/command_files.h"

#include "companion/input_error.h"
#include "core/file_names.h"
#include "core/wad_source.h"
#include "platform/file_identity.h"

namespace companion {
namespace {

void AddNamed(std::vector<CommandInput>& inputs, Option option, const std::string& name) {
  if (!name.empty()) inputs.push_back({option, name});
}

// map's WAD: the positional after the map, or the only one with --map-file.
std::string TranslationWad(const Arguments& arguments) {
  const size_t wadAt = arguments.mapFile ? 0 : 1;
  return arguments.positionals.size() > wadAt ? arguments.positionals[wadAt] : std::string();
}

}  // namespace

std::vector<CommandInput> InputsOf(const Command& command, const Arguments& arguments) {
  std::vector<CommandInput> inputs;
  for (const OptionUse& use : command.options) {
    // Every option is named here, so that a new one is decided on: a file it
    // names is an input.
    switch (use.option) {
      case Option::kWad:
        AddNamed(inputs, use.option, arguments.wadPath);
        break;
      case Option::kTable:
        // The table beside the WAD is read when none is named.
        AddNamed(inputs, use.option, core::TablePathFor(arguments.tablePath, arguments.wadPath));
        break;
      case Option::kRecolor:
        AddNamed(inputs, use.option, arguments.mapFile.value_or(""));
        break;
      case Option::kTranslation:
        AddNamed(inputs, use.option, arguments.mapFile.value_or(""));
        AddNamed(inputs, use.option, TranslationWad(arguments));
        break;
      case Option::kPalette:
        AddNamed(inputs, use.option, arguments.palettePath);
        break;
      case Option::kOutput:
      case Option::kForce:
      case Option::kScale:
      case Option::kBase:
      case Option::kPlayers:
      case Option::kGame:
        break;
    }
  }
  return inputs;
}

std::optional<std::string> OutputOf(const Command& command, const Arguments& arguments) {
  switch (command.writes) {
    case Writes::kNothing:
      return std::nullopt;
    case Writes::kOutput:
      return arguments.outputPath;
    case Writes::kTable:
      return core::TablePathFor(arguments.outputPath, arguments.wadPath);
    case Writes::kTableWhenUnnamed: {
      if (!arguments.tablePath.empty()) return std::nullopt;
      // Written only where there is none, or an empty one; one with records
      // is read, not written.
      std::string beside = core::TablePathFor("", arguments.wadPath);
      const core::Result<core::FileWadSource> existing = core::FileWadSource::Open(beside);
      if (existing && existing->size() > 0) return std::nullopt;
      return beside;
    }
  }
  return std::nullopt;
}

void RefuseOutputOverInputs(const Command& command, const Arguments& arguments) {
  const std::optional<std::string> output = OutputOf(command, arguments);
  if (!output) return;
  for (const CommandInput& input : InputsOf(command, arguments)) {
    // apply writes the table beside the WAD only where there is none to
    // read (or an empty one): that one is the output, not an input.
    if (command.writes == Writes::kTableWhenUnnamed && input.option == Option::kTable) continue;
    if (platform::NameOneFile(input.name, *output)) {
      throw InputError("refusing to write over " + input.name + ", the file being read");
    }
  }
}

}  // namespace companion
