// A scripted stand-in for the message boxes: records every text and its buttons, and answers
// from a queue.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "platform/prompts.h"

namespace cw {

class FakePrompts : public Prompts {
public:
    PromptAnswer Show(const QString& text, PromptButtons buttons) override {
        texts.append(text);
        buttonsShown.push_back(buttons);
        if (!answers.empty()) {
            PromptAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : defaultAnswer;
    }

    // Queues the answer of the next box.
    void Answer(PromptAnswer a) { answers.push_back(a); }
    // The answer to questions once the queue is empty (boxes with OK only answer Ok).
    void SetDefaultAnswer(PromptAnswer a) { defaultAnswer = a; }
    void Reset() {
        texts.clear();
        buttonsShown.clear();
        answers.clear();
    }

    QStringList texts;                       // every text shown, in order
    std::vector<PromptButtons> buttonsShown; // the buttons of each box, in the same order
    std::deque<PromptAnswer> answers;        // answers still to give
    PromptAnswer defaultAnswer = PromptAnswer::No;
};

} // namespace cw
