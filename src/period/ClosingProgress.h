// How far a closing or its reversal has come, as a position of the dialog's bar out of 10000:
// it starts at 1 %, a closing steps 1 % per account and loop until 99 %, and the end is 100 %.
#pragma once

#include <functional>

class ClosingProgress {
public:
    static constexpr int Maximum = 10000;
    static constexpr int Start = 100;
    using Report = std::function<void(int position)>;

    explicit ClosingProgress(Report report)
        : m_report(std::move(report)) {}

    void moveTo(int position) {
        m_position = position;
        if (m_report)
            m_report(m_position);
    }
    // One account done.
    void step() {
        if (m_position <= Maximum - Start)
            moveTo(m_position + Start);
    }

private:
    Report m_report;
    int m_position = Start;
};
