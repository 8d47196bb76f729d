// Making and freeing managers.
#include <sys/resource.h>
#include <sys/time.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "fatal.h"
#include "kuldoDispatch.h"

// The manager that resolve takes for a null handle. It is null until Kuldo_InitMNG is called with
// a null pointer.
Kuldo_Manager kuldoAnonymousManager = nullptr;

namespace zel::kuldo {
namespace {

// The full name goes into messages and to callers, the word into files.
struct TypeNames {
  const char* full;
  const char* word;
};

// By type code, from 1. Only those up to Type::Tzbdd can be made.
constexpr std::array<TypeNames, 12> kTypeNames{{
    {"ROBDD", "ROBDD"},
    {"ROBDD WITH COMPLEMENTED EDGES", "ROBDDCE"},
    {"ZBDD", "ZBDD"},
    {"ZBDD WITH COMPLEMENTED EDGES", "ZBDDCE"},
    {"TAGGED ZBDD", "TZBDD"},
    {"TAGGED ZBDD WITH COMPLEMENTED EDGES", "TZBDDCE"},
    {"ROFDD", "ROFDD"},
    {"ROFDD WITH COMPLEMENTED EDGES", "ROFDDCE"},
    {"ZFDD", "ZFDD"},
    {"ZFDD WITH COMPLEMENTED EDGES", "ZFDDCE"},
    {"TZFDD", "TZFDD"},
    {"TZFDD WITH COMPLEMENTED EDGES", "TZFDDCE"},
}};

constexpr std::uint32_t kLargeCacheMask = 0xFFFFF;
constexpr std::uint32_t kSmallCacheMask = 0xFFFF;

bool isNamedType(int code) { return code >= 1 && code <= std::ssize(kTypeNames); }

// The range is checked first, because the second message looks the name up by the code. Both
// checks rely on `fatal` not returning.
Type creatableType(int code) {
  if (!isNamedType(code)) fatal(stderr, "Kuldo_InitMNG: Unsupported BDD type!\n");
  if (code > static_cast<int>(Type::Tzbdd)) {
    fatal(stderr, "Kuldo_InitMNG: %s is not supported, yet!\n", kTypeNames[code - 1].full);
  }
  return static_cast<Type>(code);
}

// Without the right to lift the hard limit, the soft one is raised to it.
void liftStackLimit() {
  // Walks such as that of LocalInfo recurse to the depth of the diagram, so the stack must be able
  // to grow with it.
  rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
  if (setrlimit(RLIMIT_STACK, &limit) == 0) return;
  if (getrlimit(RLIMIT_STACK, &limit) == 0) {
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_STACK, &limit) == 0) return;
  }
  // Reached when the limit can be neither read nor raised; errno then comes from the last call
  // that failed.
  fatal(stderr, "ERROR: setrlimit\nsetrlimit: %s\n", std::strerror(errno));
}

// std::srand acts on the whole process, so each new manager reseeds it. A program that needs
// repeatable random functions has to seed after Kuldo_InitMNG.
void seedRandomGenerator() {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::srand(static_cast<unsigned>(now.tv_usec));
}

// Makes a part in place and, if memory runs out, names the part that did not fit. As the result is
// constructed directly in the member, the part need not be movable.
template <class Part, class... Arguments>
Part makePart(const char* name, Arguments... arguments) {
  try {
    return Part(arguments...);
  } catch (const std::bad_alloc&) {
    fatal(stderr, "Kuldo_InitMNG (%s): Out of memoy!\n", name);
  }
}

}  // namespace

// Members are initialised in the order of their declaration in Manager, not of this list. The node
// table must stay ahead of the constants, which come from it, and those ahead of the formula
// table, which receives them.
Manager::Manager(Type diagramType)
    : type(diagramType),
      nodeTable(sizesOfNewManagers),
      terminal(nodeTable.terminal()),
      zero(terminal.flipped()),
      one(terminal),
      opCache(makePart<KuldoOp3Cache>("OP cache", kLargeCacheMask)),
      eaCache(makePart<KuldoOp3Cache>("EA cache", kSmallCacheMask)),
      rcCache(makePart<KuldoOp3Cache>("RC cache", kSmallCacheMask)),
      replaceCache(makePart<KuldoKeywordCache>("Replace cache", kSmallCacheMask)),
      formulaTable(makePart<KuldoFormulaTable>("formula table", zero, one)),
      cacheList{KuldoOPGarbage, KuldoEAGarbage, KuldoRCGarbage, KuldoReplaceGarbage} {
  variableTable[0].value = zero;
}

const char* shortTypeName(int code) { return isNamedType(code) ? kTypeNames[code - 1].word : nullptr; }

// Returns the null edge so that an operation can report and fail in one statement. Unlike a bad
// type in Kuldo_InitMNG, this does not end the program.
Edge notSupportedYet(const char* operation) {
  std::fprintf(stderr, "%s: this BDD type is not supported, yet!\n", operation);
  return {};
}

Edge unsupportedType(const char* operation) {
  std::fprintf(stderr, "%s: Unsupported BDD type!\n", operation);
  return {};
}

}  // namespace zel::kuldo

using namespace zel;
using namespace zel::kuldo;

// A null pointer selects the anonymous manager. The slot is simply overwritten, so a manager
// already in it must be freed with Kuldo_ExitMNG beforehand.
void Kuldo_InitMNG(Kuldo_Manager* mng, int type) {
  liftStackLimit();
  seedRandomGenerator();
  (mng ? *mng : kuldoAnonymousManager) =
      orFatal(stderr, "Kuldo_InitMNG: Out of memoy!\n", [&] { return new Manager(creatableType(type)); });
}

void Kuldo_ExitMNG(Kuldo_Manager* mng) {
  Kuldo_Manager handle = std::exchange(mng ? *mng : kuldoAnonymousManager, nullptr);
  // The caller may have passed its own copy of the anonymous handle, which would otherwise be left
  // pointing to a freed manager.
  if (handle == kuldoAnonymousManager) kuldoAnonymousManager = nullptr;
  // The cast is needed because KuldoManager is an empty base without a virtual destructor.
  // Deleting null does nothing.
  delete static_cast<Manager*>(handle);
}

Kuldo_String Kuldo_About() { return copyText("1.8.2"); }

int Kuldo_Managed_GetManagerType(Kuldo_Manager handle) { return static_cast<int>(resolve(handle).type); }

// The code is from 1 up, as creatableType admits no other, so the index cannot fall below 0.
const char* Kuldo_Managed_GetManagerName(Kuldo_Manager handle) {
  return kTypeNames[Kuldo_Managed_GetManagerType(handle) - 1].full;
}

void Kuldo_Managed_SetManagerParameters(Kuldo_Manager handle, float gcr, float gcrF, float gcrX, float rr,
                                        float rrF, float rrX, float st, float cst) {
  KuldoNodeTable& table = resolve(handle).nodeTable;
  // The first halves are references, so an assignment in the loop reaches the node table itself.
  const std::pair<float&, float> settings[] = {{table.gcr, gcr}, {table.gcrF, gcrF}, {table.gcrX, gcrX},
                                               {table.rr, rr},   {table.rrF, rrF},   {table.rrX, rrX},
                                               {table.st, st},   {table.cst, cst}};
  for (const auto& [parameter, value] : settings) {
    // Zero, a negative value or a NaN fails this test and leaves the parameter as it was, so a
    // caller can pass 0 for what it does not want to change.
    if (value > 0) parameter = value;
  }
}

// The callback joins those of the built-in caches. Nothing looks for duplicates, so one added
// twice is listed twice.
void Kuldo_Managed_AddCache(Kuldo_Manager handle, Kuldo_GCFunction gc) {
  if (!gc) return;
  orFatal(stdout, "Kuldo_Managed_AddCache: Out of memoy!\n",
          [&] { resolve(handle).cacheList.push_back(gc); });
}
