// The line-based script language of the simulator: one command per line, `#` starts a
// comment. Commands: wait SECONDS | touch X Y | tap-cell X Y | drag-cell X1 Y1 X2 Y2 |
// drag-to-bin X Y | press NAME | back | native METHOD TEXT | set-pref KEY TYPE VALUE |
// set-utc TIME | restart | away SECONDS | dump. Cells are board columns and rows. A line that
// cannot be run stops the script with its line number.
#pragma once

#include <istream>
#include <ostream>
#include <string>

class GameHost;

struct SimScript {
  struct Result {
    bool ok = true;
    int line = 0;       // the failing line, 1-based
    std::string error;  // what was wrong with it
  };

  // Runs every line against `host`; each dump prints one JSON object on its own line.
  static Result Run(GameHost& host, std::istream& script, std::ostream& out);
};
