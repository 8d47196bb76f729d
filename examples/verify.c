/* A small host of the library. It reads models and checks their properties:
 *
 *   verify [--like PROCESS] MODEL FILE...
 *
 * The files are read in order: a netlist (*.v) is translated first, any other is in the CCS-like language.
 * Every property in them is checked on MODEL, with a witness or a counterexample. With --like, MODEL is also
 * compared with a process for weak equivalence. The exit status says whether the checks could be made, not
 * how they came out. */
#define _POSIX_C_SOURCE 200809L

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <zel/bdd.h>
#include <zel/ccs.h>
#include <zel/mc.h>
#include <zel/pa.h>
#include <zel/riveve.h>
#include <zel/strucval.h>
#include <zel/verilog.h>

enum { kProcess = 0, kComposition = 1 };
enum { kWeakEquivalence = 1 };

static void startLibrary(void) {
  Bdd_InitPkg();
  Pa_InitPkg();
  Riveve_InitPkg();
  Mc_InitPkg();
  Strucval_InitPkg();
  Ccs_InitPkg();
  Verilog_InitPkg();
}

static void stopLibrary(void) {
  Verilog_ExitPkg();
  Ccs_ExitPkg();
  Strucval_ExitPkg();
  Mc_ExitPkg();
  Riveve_ExitPkg();
  Pa_ExitPkg();
  Bdd_ExitPkg();
}

static void readNetlist(const char* path) {
  char circuit[] = "/tmp/circuitXXXXXX";
  const int descriptor = mkstemp(circuit);
  if (descriptor == -1) {
    perror(circuit);
    return;
  }
  close(descriptor);
  Verilog_ConvertToCCS(path, circuit);
  Ccs_ParseCCS(circuit, TRUE);
  remove(circuit);
}

static void readModels(const char* path) {
  const char* extension = strrchr(path, '.');
  printf("Reading %s\n", path);
  if (extension && strcmp(extension, ".v") == 0) {
    readNetlist(path);
  } else {
    Ccs_ParseCCS(path, TRUE);
  }
  putchar('\n');
}

static int exists(const char* model) {
  if (Pa_FindComposition(model) != -1 || Pa_FindProcess(model) != -1) return TRUE;
  fprintf(stderr, "verify: the files define no model %s\n", model);
  return FALSE;
}

/* A net leaves a composition and a process of one name. Diagnostics tell more about the composition. */
static int prepare(const char* model) {
  if (Pa_FindComposition(model) != -1) return kComposition;
  Pa_EncodeProcess(model);
  return kProcess;
}

static int verify(const char* model, const char* like) {
  if (!exists(model) || (like && !exists(like))) return EXIT_FAILURE;
  const int kind = prepare(model);
  for (int i = 0; i < mc_formulae; ++i) {
    printf("Checking %s on %s\n", mc_formulaTable[i].name, model);
    Mc_CheckACTL(kind, model, mc_formulaTable[i].name, MC_DIAGNOSTIC);
    putchar('\n');
  }
  if (like) {
    const Zel_Boolean equivalent = Riveve_Equivalence(kWeakEquivalence, kind, model, prepare(like), like);
    printf("%s is weakly equivalent to %s ==> %s\n", model, like, equivalent ? "TRUE" : "FALSE");
  }
  return EXIT_SUCCESS;
}

int main(int argc, char** argv) {
  const char* like = argc > 2 && strcmp(argv[1], "--like") == 0 ? argv[2] : NULL;
  const int model = like ? 3 : 1;
  if (argc < model + 2) {
    fputs("usage: verify [--like PROCESS] MODEL FILE...\n", stderr);
    return EXIT_FAILURE;
  }
  startLibrary();
  for (int file = model + 1; file < argc; ++file) readModels(argv[file]);
  const int status = verify(argv[model], like);
  stopLibrary();
  return status;
}
