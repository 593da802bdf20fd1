#include "page/command_lines.h"

#include <algorithm>

namespace page {
namespace {

// Characters that neither shell reads specially, nor splits a word at.
bool IsPlain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("_-+=:,./@").find(c) != std::string_view::npos;
}

// Single quotes keep every character; a quote itself ends them, is escaped,
// and they start again.
std::string QuoteForPosix(std::string_view argument) {
  std::string quoted = "'";
  for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted.append("'");
}

// The C runtime's rule for one argument in double quotes: backslashes are
// literal unless a quote follows them, where each is doubled and the quote
// escaped.
std::string QuoteForRuntime(std::string_view argument) {
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    size_t copies = c == '"' ? 2 * backslashes + 1 : backslashes;
    quoted.append(copies, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, '\\');
  return quoted.append("\"");
}

// cmd reads its own metacharacters wherever its quote state (every double
// quote toggles it, escaped for the runtime or not) is off: a caret makes
// each one plain.
std::string EscapeForCmd(std::string_view text) {
  std::string escaped;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (!quoted && std::string_view("^&|<>()").find(c) != std::string_view::npos) escaped += '^';
    escaped += c;
  }
  return escaped;
}

void AddOption(std::string& line, std::string_view option, std::string_view value, Shell shell) {
  line += ' ';
  line += option;
  line += ' ';
  line += QuoteArgument(value, shell);
}

std::string CommandStart(const CommandInputs& inputs, std::string_view command,
                         std::string_view map, Shell shell) {
  std::string line = "tintor2-table ";
  line += command;
  line += ' ';
  line += QuoteArgument(inputs.sources.wadPath, shell);
  if (!inputs.sources.tablePath.empty())
    line.append(" ").append(QuoteArgument(inputs.sources.tablePath, shell));
  line.append(" --map ").append(QuoteArgument(map, shell, true));
  if (inputs.sources.base) AddOption(line, "--base", std::to_string(*inputs.sources.base), shell);
  if (!inputs.sources.palettePath.empty())
    AddOption(line, "--palette", inputs.sources.palettePath, shell);
  return line;
}

// A batch file reads %% as one %, inside quotes too.
std::string DoublePercents(std::string_view text) {
  std::string doubled;
  for (char c : text) doubled.append(c == '%' ? size_t{2} : size_t{1}, c);
  return doubled;
}

}  // namespace

std::string QuoteArgument(std::string_view argument, Shell shell, bool alwaysQuote) {
  if (!alwaysQuote && !argument.empty() && std::all_of(argument.begin(), argument.end(), IsPlain))
    return std::string(argument);
  if (shell == Shell::kPosix) return QuoteForPosix(argument);
  std::string quoted = EscapeForCmd(QuoteForRuntime(argument));
  return shell == Shell::kCmdBatch ? DoublePercents(quoted) : quoted;
}

CommandLines MakeCommandLines(const CommandInputs& inputs, std::string_view map, Shell shell,
                              const std::optional<std::string>& applyNeeds) {
  CommandLines lines;
  lines.exportLine = CommandStart(inputs, "export", map, shell);
  AddOption(lines.exportLine, "-o", inputs.outputPath, shell);
  if (applyNeeds) {
    lines.applyNeeds = *applyNeeds;
  } else {
    lines.applyLine = CommandStart(inputs, "apply", map, shell);
  }
  return lines;
}

}  // namespace page
