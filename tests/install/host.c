/* A C host of the installed library, built through pkg-config. */
#include <zel/bdd.h>
#include <zel/mc.h>
#include <zel/pa.h>

int main(void) {
  Bdd_InitPkg();
  Pa_InitPkg();
  Mc_InitPkg();

  const int sort = Pa_AddNewSort("Signals");
  const int tick = Pa_FOASortAction(&pa_sortTable[sort], "tick");
  const int index = Pa_AddNewProcess("Clock");
  Pa_Process* clock = &pa_processTable[index];
  clock->sort = sort;
  clock->initial = Pa_FOAStateProcess(clock, "running");
  /* The only state leads back to itself on tick, so a tick is possible for ever and the formula
     below holds. */
  Pa_FOATransition(clock, clock->initial, tick, 1, clock->initial);
  Mc_CheckACTLString(0, "Clock", "AG EEX {tick!};", MC_SIMPLE);
  const Zel_Boolean holds = McResult;

  /* The packages are closed in the reverse of the order in which they were initialised. */
  Mc_ExitPkg();
  Pa_ExitPkg();
  Bdd_ExitPkg();
  return holds ? 0 : 1;
}
