#include "bddHold.h"

#include "bddInt.h"

namespace zel {

// A Held is attached exactly while its edge belongs to the present manager.
Held& Held::operator=(Bdd_Edge edge) {
  if (attached()) bdd::manager().handOut(edge_.p);
  edge_ = edge;
  if (isNull(edge)) {
    detach();
  } else if (!attached() && kuldoAnonymousManager) {
    bdd::manager().holds.attach(*this);
  }
  return *this;
}

void TableHold::engage() {
  if (!attached() && kuldoAnonymousManager) bdd::manager().holds.attach(*this);
}

}  // namespace zel
