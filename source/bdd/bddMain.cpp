// The start and the end of the layer, and the upkeep of its caches.
#include <utility>

#include "bddInt.h"
#include "bddStress.h"
#include "package.h"

// kPackage below holds this by reference, so its init and exit work on this very variable.
int bdd_status = 0;

Bdd_Edge bdd_termTrue;
Bdd_Edge bdd_termFalse;
Bdd_Edge bdd_termNull;

// 0xFFFFF is 1048575. The four sizes reach the RelationCache constructors when makeLayer runs, so
// changing one affects the next Bdd_InitPkg that takes effect.
const unsigned bddRelOpCacheSize = 0xFFFFF;
const unsigned bddRelOpSimpleCacheSize = 0xFFFFF;
const unsigned bddRelOpComplexCacheSize = 0xFFFFF;
const unsigned bddStabRSCacheSize = 0xFFFFF;

namespace zel::bdd {
namespace {

constexpr Package kPackage{bdd_status, "Bdd package", "\nBDD package is already initialized. ",
                           "\nBDD package is not initialized. "};

RelationCache makeCache(unsigned size, const char* failure) {
  return orFatal(stdout, failure, [&] { return RelationCache(size); });
}

// Each cache brings its own failure message, and the outer one is for the allocation of the Layer
// itself. The caches are listed in the order of the Layer's members, so reordering those means
// reordering this list.
Layer* makeLayer() {
  return orFatal(stdout, "Bdd_InitPkg (VariableTable): Out of memoy!\n", [] {
    return new Layer{makeCache(bddRelOpCacheSize, "Bdd_InitPkg (RelOp): Out of memoy!\n"),
                     makeCache(bddRelOpSimpleCacheSize, "Bdd_InitPkg (RelOpSimple): Out of memoy!\n"),
                     makeCache(bddRelOpComplexCacheSize, "Bdd_InitPkg (RelOpComplex): Out of memoy!\n"),
                     makeCache(bddStabRSCacheSize, "Bdd_InitPkg (StabRS): Out of memoy!\n")};
  });
}

// The engine hands a callback nothing but the manager's handle. Taking the cache as a template
// argument therefore yields one plain function for each cache, and the cache itself is found
// through layer().
template <RelationCache Layer::*cache>
void dropObsolete(Kuldo_Manager handle) {
  (layer().*cache).dropObsolete(kuldo::resolve(handle).kuldoSystemAge);
}

constexpr Kuldo_GCFunction RelOpGarbage = dropObsolete<&Layer::bddRelOpCache>;
constexpr Kuldo_GCFunction RelOpSimpleGarbage = dropObsolete<&Layer::bddRelOpSimpleCache>;
constexpr Kuldo_GCFunction RelOpComplexGarbage = dropObsolete<&Layer::bddRelOpComplexCache>;
constexpr Kuldo_GCFunction StabRSGarbage = dropObsolete<&Layer::bddStabRSCache>;

}  // namespace

Layer* presentLayer = nullptr;

}  // namespace zel::bdd

void zel::stressEdgeLifetime(bool on) {
  kuldo::sizesOfNewManagers = on ? kuldo::kStressSizes : kuldo::Sizes{};
}

using namespace zel::bdd;

void Bdd_Init() {}

// A call that kPackage.init() turns down changes nothing. Otherwise the manager comes first,
// because the parameters and the terminal edges are set on it or read from it. The layer must
// exist before the callbacks are registered, since each of them goes through layer() as soon as a
// collection calls it.
void Bdd_InitPkg() {
  if (!kPackage.init()) return;
  Kuldo_InitMNG(nullptr, static_cast<int>(kType));
  Bdd_SetManagerParameters(2.67f, 1.02f, 1.15f, 0.01f, 0.72f, 0.91f, -1, -1);
  bdd_termTrue = wrap(manager().one);
  bdd_termFalse = wrap(manager().zero);
  bdd_termNull = {};
  presentLayer = makeLayer();
  for (const Kuldo_GCFunction callback :
       {RelOpGarbage, RelOpSimpleGarbage, RelOpComplexGarbage, StabRSGarbage}) {
    Kuldo_Managed_AddCache(nullptr, callback);
  }
}

// The manager goes before the layer, so a callback that still runs during its shutdown finds the
// caches in place. The exchange clears presentLayer before the delete begins, so the pointer never
// refers to a half-destroyed layer.
void Bdd_ExitPkg() {
  if (!kPackage.exit()) return;
  Kuldo_ExitMNG(nullptr);
  delete std::exchange(presentLayer, nullptr);
}

void Bdd_AboutPkg() { kPackage.about(); }

void Bdd_SetManagerParameters(float gcr, float gcrF, float gcrX, float rr, float rrF, float rrX, float st,
                              float cst) {
  Kuldo_Managed_SetManagerParameters(nullptr, gcr, gcrF, gcrX, rr, rrF, rrX, st, cst);
}

void BddRelOpGarbageDeleteAll() { layer().bddRelOpCache.clear(); }
void BddRelOpSimpleGarbageDeleteAll() { layer().bddRelOpSimpleCache.clear(); }
void BddRelOpComplexGarbageDeleteAll() { layer().bddRelOpComplexCache.clear(); }
void BddStabRSGarbageDeleteAll() { layer().bddStabRSCache.clear(); }
