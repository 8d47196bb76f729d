/*
 * Renders a path as text: its actions for any model and, for a composition, also the messages
 * worked out from its steps, as a Spin trail and a chart.
 */
#include "mcPath.h"

#include <cstdio>
#include <span>

#include "mcChart.h"
#include "mcSearch.h"
#include "text.h"

namespace zel::mc {

void createPath(const McDiagnosticType& dgn, const McFunctionSequence& fseq, bool cycle, bool trace,
                PathTexts& texts) {
  const pa::Model model = modelOf(dgn);
  if (model.isComposition()) {
    const Pa_Composition& composition = model.composition();
    const std::vector<Message> messages = messagesOf(composition, fseq);
    // The flag is true while nothing has been appended yet, as for the first path.
    texts.spntrl += createSpinTrail(composition, messages, texts.spntrl.empty());
    texts.msc += createMsc(composition, messages, texts.msc.empty());
  }

  if (cycle) texts.path += "<<";
  // The first element is where the path starts, not a step, so fseq must hold at least that one.
  for (const Held& step : std::span(fseq).subspan(1)) {
    const OwnedText action(Pa_DecodeSortActions1(&model.sort(), actionOf(step), FALSE));
    texts.path += formatted("(%s)", action.get());
    ++texts.steps;
    if (trace) {
      std::printf("--%s->", action.get());
      model.printStates(targetOf(step));
    }
  }
  if (cycle) texts.path += ">>CYCLE_POSSIBLE";
}

}  // namespace zel::mc
