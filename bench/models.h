// Families of models for the benchmarks, built through the public interface. Each builder adds a sort and its
// processes; the packages Bdd and Pa must be initialised.
#pragma once

#include <zel/pa.h>
#include <zel/riveve.h>

#include <cmath>
#include <initializer_list>
#include <string>

namespace bench {

// The lists that Riveve_Compose takes.
struct Net {
  std::string processes;
  std::string shared;

  // Composes pairwise with the shared actions restricted, and gives the composition's index.
  int compose(const char* name, bool onTheFly = false) const {
    Riveve_Compose(name, 0, processes.c_str(), shared.c_str(), onTheFly);
    return Pa_FindComposition(name);
  }
};

enum Direction { kInput, kOutput };

struct Move {
  const char* source;
  std::string action;
  Direction direction;
  const char* target;
};

inline std::string numbered(const char* name, int number) { return name + std::to_string(number); }

inline void addProcess(Net& net, int sort, const std::string& name, const char* initial,
                       std::initializer_list<Move> moves) {
  const int index = Pa_AddNewProcess(name.c_str());
  Pa_Process* process = &pa_processTable[index];
  process->sort = sort;
  process->initial = Pa_FOAStateProcess(process, initial);
  for (const Move& move : moves) {
    const int source = Pa_FOAStateProcess(process, move.source);
    const int action = Pa_FOASortAction(&pa_sortTable[sort], move.action.c_str());
    const int target = Pa_FOAStateProcess(process, move.target);
    Pa_FOATransition(process, source, action, action == 0 ? kInput : move.direction, target);
  }
  net.processes += name + " ";
}

// Milner's scheduler. Cycler i takes the token, does start<i>!, and then does finish<i>! and passes the token
// on in either order. Cycler 0 holds the token at first.
inline Net scheduler(int cyclers, bool hideFinish = false) {
  Net net;
  const int sort = Pa_AddNewSort("Scheduler");
  for (int i = 0; i < cyclers; ++i) {
    const std::string take = numbered("token", i);
    const std::string pass = numbered("token", (i + 1) % cyclers);
    const std::string finish = hideFinish ? "TAU" : numbered("finish", i);
    addProcess(net, sort, numbered("Cycler", i), i == 0 ? "ready" : "idle",
               {{"idle", take, kInput, "ready"},
                {"ready", numbered("start", i), kOutput, "started"},
                {"started", finish, kOutput, "finished"},
                {"finished", pass, kOutput, "idle"},
                {"started", pass, kOutput, "passed"},
                {"passed", finish, kOutput, "idle"}});
    net.shared += take + " ";
  }
  return net;
}

inline double schedulerStates(int cyclers) { return 3 * cyclers * std::pow(2, cyclers - 1); }

// The dining philosophers. Each takes the left fork, then the right one, and puts them down in the same
// order, so they can deadlock. Every action is shared.
inline Net philosophers(int seats) {
  Net net;
  const int sort = Pa_AddNewSort("Table");
  for (int i = 0; i < seats; ++i) {
    const int right = (i + 1) % seats;
    addProcess(
        net, sort, numbered("Fork", i), "free",
        {{"free", numbered("take", i), kInput, "taken"}, {"taken", numbered("put", i), kInput, "free"}});
    addProcess(net, sort, numbered("Philosopher", i), "thinking",
               {{"thinking", numbered("take", i), kOutput, "waiting"},
                {"waiting", numbered("take", right), kOutput, "eating"},
                {"eating", numbered("put", i), kOutput, "leaving"},
                {"leaving", numbered("put", right), kOutput, "thinking"}});
    net.shared += numbered("take", i) + " " + numbered("put", i) + " ";
  }
  return net;
}

inline double philosopherStates(int seats) { return std::pow(3, seats) - 1; }

}  // namespace bench
