/*
 * Checks the decoders and extractors of number-coded BDDs against known sets of tuples. Each Field
 * makes the variables of one two-bit number, random tuples are joined into one function, and the
 * decoder under test fills a Ranges, whose records are expanded back and compared with the tuples.
 * An extractor must then agree with the first record. Two smaller tests fix exact orders,
 * untouched outputs and paths that must not count.
 */
#include <zel/kuldo.h>

#include <array>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bddFixture.h"
#include "text.h"

namespace zel::test {
namespace {

using testing::ElementsAre;
using Codes = std::vector<unsigned>;

constexpr int kBits = 2;
constexpr unsigned kMax = (1U << kBits) - 1;

// The variables that spell one number.
struct Field {
  // A name joins group, bit and process, as in r1<P>. The weight is the bit's value, 1 or 2, and
  // the position ties the variable to its process, with -1 for none.
  Field(char group, const char* process, int position) {
    for (int bit = 0; bit < kBits; ++bit) {
      variables[bit] = Bdd_FoaVariable(formatted("%c%d%s", group, bit, process).c_str());
      Bdd_SetVariableWeight(variables[bit], 1U << bit);
      Bdd_SetVariableProcComp(variables[bit], position);
    }
  }

  // The last two arguments are the highest and the lowest bit to encode, here the whole number.
  Bdd_Edge code(unsigned n) const { return Bdd_EncodeMinterm(variables, static_cast<int>(n), kBits - 1, 0); }

  Bdd_Variable variables[kBits];
};

// The results of a decoder: a column of mins and one of maxs for each field.
struct Ranges {
  ~Ranges() {
    for (unsigned* column : min) std::free(column);
    for (unsigned* column : max) std::free(column);
  }

  // Every tuple that a record stands for, once for each such record.
  std::multiset<Codes> expanded(std::size_t fields) const {
    // A multiset keeps a tuple twice when two records cover it, so overlapping ranges fail the
    // comparison with the drawn set.
    std::multiset<Codes> all;
    for (unsigned record = 0; record < count; ++record) expand(record, fields, {}, all);
    return all;
  }

  void expand(unsigned record, std::size_t fields, Codes codes, std::multiset<Codes>& all) const {
    if (codes.size() == fields) return void(all.insert(codes));
    const unsigned low = min[codes.size()][record];
    const unsigned high = max[codes.size()][record];
    codes.push_back(0);
    for (; codes.back() <= kMax; ++codes.back()) {
      // Bits where low and high differ are free, the others must match low. With low 1 and high 3
      // the free bit is 2, so 1 and 3 pass while 0 and 2 do not.
      if ((codes.back() & ~(low ^ high)) == low) expand(record, fields, codes, all);
    }
  }

  unsigned count = 0;
  unsigned* min[5] = {};
  unsigned* max[5] = {};
};

constexpr unsigned kTable[] = {0, kMax, 0, kMax};

class Decoding : public BddFixture {
 protected:
  const Field a{'a', "", -1};
  const Field r0{'r', "<P>", 0}, s0{'s', "<P>", 0}, p0{'p', "<P>", 0};
  const Field r1{'r', "<Q>", 1}, s1{'s', "<Q>", 1}, p1{'p', "<Q>", 1};
};

struct Member {
  const char* name;
  std::vector<Field> fields;
  void (*decode)(Bdd_Edge f, Zel_Boolean mark, Ranges& out);

  // Field i goes to codes[2i].
  Zel_Boolean (*extract)(Bdd_Edge f, Zel_Boolean mark, unsigned* codes) = nullptr;
};

TEST_F(Decoding, RangesAreDisjointAndExpandToTheEncodedSetWhoseFirstIsExtracted) {
  const Member members[] = {
      {"A",
       {a},
       [](auto f, auto m, auto& o) { Bdd_DecodeA(f, m, 0, kMax, &o.count, o.min, o.max); },
       Bdd_ExtractA},
      {"R",
       {r1},
       [](auto f, auto m, auto& o) { Bdd_DecodeR(f, m, 0, kMax, &o.count, o.min, o.max); },
       Bdd_ExtractR},
      {"RAS",
       {r1, a, s1},
       [](auto f, auto m, auto& o) {
         Bdd_DecodeRAS(f, m, 0, kMax, 0, kMax, 0, kMax, &o.count, o.min, o.max, o.min + 1, o.max + 1,
                       o.min + 2, o.max + 2);
       },
       [](auto f, auto m, unsigned* codes) { return Bdd_ExtractRAS(f, m, codes, codes + 2, codes + 4); }},
      {"RRR",
       {r0, r1},
       [](auto f, auto m, auto& o) { Bdd_DecodeRRR(2, f, m, kTable, &o.count, o.min, o.max); },
       Bdd_ExtractRRR},
      {"RRRASSS",
       {r0, r1, a, s0, s1},
       [](auto f, auto m, auto& o) {
         Bdd_DecodeRRRASSS(2, f, m, 0, kMax, kTable, kTable, &o.count, o.min, o.max, o.min + 2, o.max + 2,
                           o.min + 3, o.max + 3);
       },
       [](auto f, auto m, unsigned* codes) { return Bdd_ExtractRRRASSS(f, m, codes + 4, codes, codes + 6); }},
      {"RP",
       {r0, p1},
       [](auto f, auto m, auto& o) {
         Bdd_DecodeRP(f, m, 0, kMax, 0, kMax, &o.count, o.min, o.max, o.min + 1, o.max + 1);
       }},
      {"RRRP",
       {r0, r1, p1},
       [](auto f, auto m, auto& o) {
         Bdd_DecodeRRRP(2, f, m, kTable, 0, kMax, &o.count, o.min, o.max, o.min + 2, o.max + 2);
       }},
      {"RRRPPP",
       {r0, p0, p1},
       [](auto f, auto m, auto& o) {
         Bdd_DecodeRRRPPP(1, 2, f, m, kTable, kTable, &o.count, o.min, o.max, o.min + 1, o.max + 1);
       }},
  };
  for (unsigned seed = 0; seed < 30; ++seed) {
    std::mt19937 random(seed);
    for (const Member& member : members) {
      SCOPED_TRACE(formatted("%s, seed %u", member.name, seed));
      const std::size_t fields = member.fields.size();
      std::set<Codes> tuples;
      Bdd_Edge f = bdd_termFalse;
      // Zero draws are possible and leave f false, the empty case. With one field up to 5 codes
      // are drawn out of 4, so duplicates occur too.
      for (unsigned left = random() % (3U << fields); left > 0; --left) {
        Codes codes;
        Bdd_Edge cube = bdd_termTrue;
        for (const Field& field : member.fields) cube &= field.code(codes.emplace_back(random() & kMax));
        tuples.insert(codes);
        f |= cube;
      }
      // Odd seeds transfer the mark to the edge and also pass it separately, so the decoder must
      // combine both to see the same set.
      const Zel_Boolean mark = seed % 2;
      Ranges ranges;
      member.decode(BddTransferMark(f, mark), mark, ranges);
      EXPECT_EQ(ranges.expanded(fields), std::multiset(tuples.begin(), tuples.end()));

      if (!member.extract) continue;
      // Both start at zero and are compared whole, so an extractor must leave the odd slots alone,
      // and every slot when the set is empty.
      std::array<unsigned, 10> codes{}, expected{};
      for (std::size_t i = 0; i < fields && ranges.count > 0; ++i) expected[2 * i] = ranges.min[i][0];
      EXPECT_EQ(member.extract(BddTransferMark(f, mark), mark, codes.data()), !tuples.empty());
      EXPECT_EQ(codes, expected);
    }
    // Swaps a random variable with its neighbour, so that the next seed meets another variable
    // order.
    Kuldo_Managed_SwapWithHigher(nullptr, 1 + random() % (Bdd_VariableNum() - 1));
  }
}

TEST_F(Decoding, ElseComesFirstAndTheCallersPointersAreNeverRead) {
  unsigned count = 0;
  unsigned untouched = 0;
  unsigned *min = &untouched, *max = &untouched;
  Bdd_DecodeA(bdd_termFalse, FALSE, 0, kMax, &count, &min, &max);
  EXPECT_EQ(min, &untouched);

  // With a0 false a1 must be true, which gives 2 alone; with a0 true a1 is free, which gives the
  // range from 1 to 3.
  const Bdd_Edge f = var("a0") | var("a1");
  Bdd_DecodeA(f, FALSE, 0, kMax, &count, &min, &max);
  const OwnedArray<unsigned> mins(min), maxs(max);
  EXPECT_THAT(Codes(min, min + count), ElementsAre(2, 1));
  EXPECT_THAT(Codes(max, max + count), ElementsAre(2, 3));
  EXPECT_EQ(Bdd_ExtractBranch(f), a.code(2));
  EXPECT_EQ(Bdd_ExtractBranch(~a.code(0) & ~var("a1")), a.code(1));
  EXPECT_EQ(Bdd_EncodeMinterm(a.variables, 3, 1, 1), var("a1"));
}

TEST_F(Decoding, PathsThroughForeignVariablesAndProcessesCountForNothing) {
  // The first path adds a weight on its way to a variable that the reader made, which is in no process.
  const Bdd_Edge f = (r0.code(2) & Bdd_Eval2("rogue")) | r0.code(1) | (r0.code(3) & r1.code(0));
  unsigned table[2] = {};
  EXPECT_TRUE(Bdd_ExtractRRR(f, FALSE, table));
  EXPECT_THAT(table, ElementsAre(1, 0));
  EXPECT_FALSE(Bdd_ExtractR(r0.code(3) & s0.code(1), FALSE, table));
  EXPECT_THAT(table, ElementsAre(1, 0));

  Ranges ranges;
  // Only one process is asked for, so of the codes 2, 1 and 3 just 1 remains: 2 needs the foreign
  // variable and 3 needs r1.
  Bdd_DecodeRRR(1, f, FALSE, kTable, &ranges.count, ranges.min, ranges.max);
  EXPECT_THAT(ranges.expanded(1), ElementsAre(Codes{1}));

  // The parity of 78 variables has few nodes but 2^77 satisfying paths, all of which still need x.
  // A search that walked shared nodes again on each path would not finish.
  Bdd_Edge parity = bdd_termFalse;
  for (int bit = 2; bit < 80; ++bit) parity = parity ^ var(formatted("a%d", bit).c_str());
  EXPECT_FALSE(Bdd_ExtractA(parity & var("x"), FALSE, table));
}

}  // namespace
}  // namespace zel::test
