// Edges as values, so that the algorithms above this layer read like their mathematics.
#pragma once

#include <zel/bdd.h>

#include <cstddef>
#include <functional>

// Diagrams are canonical within a manager, so comparing pointers compares functions. The
// complement mark is part of the pointer, which keeps f and ~f apart.
inline bool operator==(Bdd_Edge f, Bdd_Edge g) { return f.p == g.p; }
inline Bdd_Edge operator~(Bdd_Edge f) { return Bdd_NOT(f); }
inline Bdd_Edge operator&(Bdd_Edge f, Bdd_Edge g) { return Bdd_AND(f, g); }
inline Bdd_Edge operator|(Bdd_Edge f, Bdd_Edge g) { return Bdd_OR(f, g); }
inline Bdd_Edge operator^(Bdd_Edge f, Bdd_Edge g) { return Bdd_XOR(f, g); }
inline Bdd_Edge& operator&=(Bdd_Edge& f, Bdd_Edge g) { return f = f & g; }
inline Bdd_Edge& operator|=(Bdd_Edge& f, Bdd_Edge g) { return f = f | g; }

template <>
struct std::hash<Bdd_Edge> {
  // Hashes the same pointer that equality compares, as unordered containers require.
  std::size_t operator()(Bdd_Edge f) const noexcept { return std::hash<void*>{}(f.p); }
};

namespace zel {

inline bool isNull(Bdd_Edge f) { return f.p == nullptr; }
inline bool isTrue(Bdd_Edge f) { return f == bdd_termTrue; }
inline bool isFalse(Bdd_Edge f) { return f == bdd_termFalse; }
inline bool intersects(Bdd_Edge f, Bdd_Edge g) { return !isFalse(f & g); }
// f lies within g exactly when nothing of f is left outside g; false is therefore a subset of
// every function.
inline bool isSubset(Bdd_Edge f, Bdd_Edge g) { return !intersects(f, ~g); }

}  // namespace zel
