// Parsing and running of simulator scripts.
#include "game/SimScript.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include "board/GameManager.h"
#include "core/Helper.h"
#include "game/GameHost.h"
#include "platform/json.h"
#include "platform/settings_store.h"

namespace {

// Runs a simulator script against a GameHost one line at a time and stops at the first line that
// fails. Run cuts off the comment, Split parts the rest into a command word and its arguments, and
// the table in Commands gives the handler, which checks its arguments before it acts on the host
// or the settings. Handlers report trouble by throwing BadLine, and Run turns that into a Result
// with the line number. What earlier lines did stays done when a later line fails.
struct Line {
  std::string command;
  std::vector<std::string> args;
  std::string rest;  // everything after the command, for free text arguments
};

// A blank text gives an empty command, which Run takes as a line to skip.
Line Split(const std::string& text) {
  Line line;
  std::istringstream in(text);
  in >> line.command;
  // Skipping the blanks first makes rest begin exactly at args[0]; native and set-pref rely on
  // that when they cut their words off by length. Blanks inside and at the end of rest are kept.
  std::getline(in >> std::ws, line.rest);
  std::istringstream words(line.rest);
  for (std::string word; words >> word;) line.args.push_back(word);
  return line;
}

// The whole text has to be the number: "3x" stops before the end and fails, and "inf" or "nan",
// which from_chars accepts, fail the finite test. After a failure value may already be changed, so
// use it only when this returns true.
bool ParseNumber(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

// Throws the message of a bad line; the runner adds the line number.
struct BadLine {
  std::string message;
};

// Wants the exact count, so surplus words fail too. Handlers call it before they index args, which
// keeps those reads in range.
void ExpectArgs(const Line& line, std::size_t count, const char* usage) {
  if (line.args.size() != count) throw BadLine{std::string("usage: ") + usage};
}

double Number(const std::string& text, const char* what) {
  double value = 0.0;
  if (!ParseNumber(text, value)) throw BadLine{std::string(what) + " is not a number: " + text};
  return value;
}

int WholeNumber(const std::string& text, const char* what) {
  const double value = Number(text, what);
  // "2.0" passes as 2 and "2.5" fails. The limit of 1000 either way keeps the cast to int in
  // range; negative numbers pass, because whether a cell is on the board is tested in BoardCell.
  if (value != std::floor(value) || std::abs(value) > 1000.0) {
    throw BadLine{std::string(what) + " is not a cell index: " + text};
  }
  return static_cast<int>(value);
}

// The world centre of a cell of the running board; the cell must be one of its open rows
// and columns.
platform::Vec3 BoardCell(const std::string& xText, const std::string& yText) {
  GameManager* board = GameManager::Instance;
  if (!board) throw BadLine{"no board is running"};
  const int x = WholeNumber(xText, "X");
  const int y = WholeNumber(yText, "Y");
  if (board->IsOutOfGrid(x, y)) {
    throw BadLine{"cell " + xText + " " + yText + " is not on the board"};
  }
  return board->GetPositionWithIndex(x, y);
}

using Command = std::function<void(GameHost&, const Line&, std::ostream&)>;

// Built on the first call and shared by later ones. The handlers capture nothing, so the host, the
// line and the output come in with each call.
const std::map<std::string, Command, std::less<>>& Commands() {
  static const std::map<std::string, Command, std::less<>> commands = {
      {"wait",
       [](GameHost& host, const Line& line, std::ostream&) {
         ExpectArgs(line, 1, "wait SECONDS");
         const double seconds = Number(line.args[0], "SECONDS");
         if (seconds < 0) throw BadLine{"SECONDS must not be negative"};
         host.Advance(seconds);
       }},
      {"touch",
       [](GameHost& host, const Line& line, std::ostream&) {
         ExpectArgs(line, 2, "touch X Y");
         host.TouchWorld({static_cast<float>(Number(line.args[0], "X")),
                          static_cast<float>(Number(line.args[1], "Y")), 0.0f});
       }},
      {"tap-cell",
       [](GameHost& host, const Line& line, std::ostream&) {
         ExpectArgs(line, 2, "tap-cell X Y");
         host.TouchWorld(BoardCell(line.args[0], line.args[1]));
       }},
      {"drag-cell",
       [](GameHost& host, const Line& line, std::ostream&) {
         ExpectArgs(line, 4, "drag-cell X1 Y1 X2 Y2");
         // Has to come before the drop is worked out: BoardCell throws when no board runs, so
         // Instance can be used below without a test of its own.
         const platform::Vec3 from = BoardCell(line.args[0], line.args[1]);
         // The drop may lie anywhere, on the board or beside it.
         const platform::Vec3 to = GameManager::Instance->GetPositionWithIndex(
             WholeNumber(line.args[2], "X2"), WholeNumber(line.args[3], "Y2"));
         host.DragWorld(from, to);
       }},
      {"drag",
       [](GameHost& host, const Line& line, std::ostream&) {
         ExpectArgs(line, 4, "drag X1 Y1 X2 Y2");
         // i is the index of the X argument and Y follows it, so point(2, ...) reads args[2] and
         // args[3].
         const auto point = [&line](std::size_t i, const char* x, const char* y) {
           return platform::Vec3{static_cast<float>(Number(line.args[i], x)),
                                 static_cast<float>(Number(line.args[i + 1], y)), 0.0f};
         };
         host.DragWorld(point(0, "X1", "Y1"), point(2, "X2", "Y2"));
       }},
      {"drag-to-bin",
       [](GameHost& host, const Line& line, std::ostream&) {
         ExpectArgs(line, 2, "drag-to-bin X Y");
         // Also proves that a board is running, which the next lines need before they look for the
         // bin.
         const platform::Vec3 from = BoardCell(line.args[0], line.args[1]);
         const GameManager* board = GameManager::Instance;
         if (!board->transform_delete) throw BadLine{"the board has no bin"};
         host.DragWorld(from, board->transform_delete->position());
       }},
      {"press",
       [](GameHost& host, const Line& line, std::ostream&) {
         ExpectArgs(line, 1, "press NAME");
         std::string error;
         if (!host.Press(line.args[0], error)) throw BadLine{error};
       }},
      {"back",
       [](GameHost& host, const Line& line, std::ostream&) {
         ExpectArgs(line, 0, "back");
         host.Back();
       }},
      {"native",
       [](GameHost& host, const Line& line, std::ostream&) {
         if (line.args.empty()) throw BadLine{"usage: native METHOD TEXT"};
         const std::string& method = line.args[0];
         // rest begins with the method, so "Foo  a b" leaves "  a b" here and "a b" after the next
         // line. With no text after the method the result is empty, and that is accepted.
         std::string text = line.rest.substr(method.size());
         text.erase(0, text.find_first_not_of(' '));
         host.Native(method, text);
       }},
      {"set-pref",
       [](GameHost&, const Line& line, std::ostream&) {
         // At least three words, not exactly three, since a string value may hold blanks; an empty
         // value cannot be given.
         if (line.args.size() < 3) throw BadLine{"usage: set-pref KEY int|float|string VALUE"};
         const std::string& key = line.args[0];
         // The search for the type starts behind the key, so a key that contains the type's word
         // does no harm: in "print int 5" it starts at 5, finds "int" at 6 and leaves " 5", where
         // a search from 0 would hit inside "print".
         const std::string& type = line.args[1];
         // A string value is the rest of the line, blanks included.
         std::string value = line.rest.substr(line.rest.find(type, key.size()) + type.size());
         value.erase(0, value.find_first_not_of(' '));
         const std::string problem =
             platform::SetSettingFromText(platform::SettingsStore::Current(), key, type, value);
         if (!problem.empty()) throw BadLine{problem};
       }},
      {"set-utc",
       [](GameHost& host, const Line& line, std::ostream&) {
         platform::UtcTime utc;
         // Reads rest instead of args because the date and the time are two words.
         if (line.rest.empty() || !Helper::TryParseUtcTime(line.rest, utc)) {
           throw BadLine{"usage: set-utc MM/dd/yyyy HH:mm:ss"};
         }
         host.SetUtc(utc);
       }},
      {"restart",
       [](GameHost& host, const Line& line, std::ostream&) {
         ExpectArgs(line, 0, "restart");
         host.Restart();
       }},
      {"away",
       [](GameHost& host, const Line& line, std::ostream&) {
         ExpectArgs(line, 1, "away SECONDS");
         const double seconds = Number(line.args[0], "SECONDS");
         // Fractions are refused because the cast to whole seconds below would drop them silently.
         if (seconds < 0 || seconds != std::floor(seconds)) {
           throw BadLine{"SECONDS must be a whole number, not negative"};
         }
         host.RestartAfter(std::chrono::seconds(static_cast<long long>(seconds)));
       }},
      {"dump",
       [](GameHost& host, const Line& line, std::ostream& out) {
         ExpectArgs(line, 0, "dump");
         out << host.Dump().dump() << '\n';
         // Flushed at once, so that whoever reads the stream gets this state before the next
         // command runs.
         out.flush();
       }},
  };
  return commands;
}

}  // namespace

SimScript::Result SimScript::Run(GameHost& host, std::istream& script, std::ostream& out) {
  std::string text;
  for (int number = 1; std::getline(script, text); ++number) {
    // Cuts at the first # wherever it stands, so no argument can contain one, not even a string
    // value or a native text.
    if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    const Line line = Split(text);
    // Skipped lines still count, so the reported number matches the line in the script.
    if (line.command.empty()) continue;
    const auto it = Commands().find(line.command);
    if (it == Commands().end()) {
      return {false, number, "unknown command \"" + line.command + "\""};
    }
    try {
      // Only BadLine and StartupError become a result; an exception of another kind leaves Run and
      // reaches its caller.
      it->second(host, line, out);
    } catch (const BadLine& bad) {
      return {false, number, bad.message};
    } catch (const StartupError& e) {
      return {false, number, e.what()};
    }
  }
  return {};
}
