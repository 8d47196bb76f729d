/*
 * Grows the store of node records block by block and changes the hash chains that find a node by
 * its contents. Linked nodes first wait in a small buffer, so unlink and rehash put them into
 * their chains before touching any, while resetBuckets forgets them and leaves all linking to its
 * caller.
 */
#include "kuldoNodeTable.h"

#include <algorithm>

#include "fatal.h"

namespace zel::kuldo {

KuldoNodeTable::KuldoNodeTable(const Sizes& initialSizes)
    : sizes(initialSizes),
      size(sizes.initsize),
      generated(sizes.initblocksize),
      buckets_(orFatal(stderr, "Kuldo_InitMNG (node table): Out of memoy!\n",
                       [&] { return ZeroedArray<Bucket>(size + 1); })) {
  orFatal(stderr, "Kuldo_InitMNG (blocktable): Out of memoy!\n", [&] { blocks_.reserve(1); });
  orFatal(stderr, "Kuldo_InitMNG (nodes): Out of memoy!\n", [&] { blocks_.emplace_back(generated); });
  // The first record is the terminal, so handing out starts behind it.
  unused_ = terminal() + 1;
}

void KuldoNodeTable::addBlock() {
  const auto limit = static_cast<float>(sizes.limitblocksize);
  const float wanted = blocksize() < sizes.limitblocksize ? static_cast<float>(size) * rr : limit;
  try {
    // The product is capped before the cast, since converting a float too large for the integer is
    // undefined.
    blocks_.emplace_back(std::max(sizes.initblocksize, static_cast<std::uint32_t>(std::min(wanted, limit))));
  } catch (const std::bad_alloc&) {
    fatal(stderr,
          "\nKULDO (KuldoManagedTaggedFoaNode): Out of memory error!\nCurrently, there exist %u nodes.\n",
          num);
  }
  generated += blocksize();
  unused_ = blocks_.back().begin();
}

void KuldoNodeTable::unlink(KuldoNode* node) {
  // The node may itself be waiting still; the search below would then run past the end of its
  // chain.
  linkWaitingNodes();
  Bucket& bucket = bucketOf(hash(*node));
  if (bucket.first() == node) return bucket.setFirst(node->next);
  KuldoNode* previous = bucket.first();
  while (previous->next != node) previous = previous->next;
  previous->next = node->next;
}

void KuldoNodeTable::resetBuckets(std::uint32_t mask) {
  waitingCount_ = 0;
  // Wiping the pages is cheaper than getting fresh ones, unless most of them were never touched.
  if (mask == size && num > size / 256) {
    std::fill(buckets_.begin(), buckets_.end(), Bucket{});
    return;
  }
  size = mask;
  buckets_ =
      orFatal(stderr, "Kuldo_Managed_GC: Out of memoy!\n", [&] { return ZeroedArray<Bucket>(size + 1); });
}

void KuldoNodeTable::rehash(std::uint32_t mask) {
  linkWaitingNodes();
  ZeroedArray<Bucket> old = std::exchange(buckets_, orFatal(stderr, "Kuldo_Managed_GC: Out of memoy!\n",
                                                            [&] { return ZeroedArray<Bucket>(mask + 1); }));
  // bucketOf masks with size, so this must match the new array before the first push.
  size = mask;
  for (const Bucket& bucket : old) {
    for (KuldoNode* node = bucket.first(); node;) {
      // Read before push overwrites it.
      KuldoNode* const next = node->next;
      const Word nodeHash = hash(*node);
      bucketOf(nodeHash).push(node, nodeHash);
      node = next;
    }
  }
}

}  // namespace zel::kuldo
