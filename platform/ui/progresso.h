#pragma once
// A long run's progress shown a few times a second instead of once per item: repainting the
// footer and the bar and running the event loop for each of 50,000 items costs far more than the
// items themselves. The clock can be replaced, so that tests count repaints instead of timing.
#include <QEventLoop>
#include <functional>

namespace ui {

// Milliseconds from any fixed point, never going back.
using RelogioProgresso = std::function<qint64()>;
// The clock every ProgressoLimitado made from now on reads; empty gives the steady clock back.
void definirRelogioProgresso(RelogioProgresso relogio);

class ProgressoLimitado {
public:
    static constexpr qint64 kIntervaloMs = 200; // five repaints a second

    explicit ProgressoLimitado(QEventLoop::ProcessEventsFlags eventos = QEventLoop::AllEvents);

    // True at the first step and then once the interval has passed since the last step shown.
    bool hora();
    // When it is time, or always when `sempre` (a new stage's first step, whose text must not be
    // skipped): calls mostrar (the caller's footer and bar) and runs the event loop with the flags
    // given at construction. True when it showed.
    bool avancar(const std::function<void()>& mostrar, bool sempre = false);
    // For a run that reports (done, total) per item: true at its first step, when a new stage
    // starts (the total changes or the count goes back), at the last step, and otherwise when it
    // is time.
    bool passo(int feito, int total);
    // A bar (QProgressBar or alike) moved to `valor` when it is time, and always at its maximum,
    // so that a run's end shows; no event loop. True when it moved.
    template <class Barra>
    bool moverBarra(Barra* barra, int valor)
    {
        if (valor < barra->maximum() && !hora()) return false;
        barra->setValue(valor);
        return true;
    }
    int vezesMostrado() const { return vezes_; }

private:
    RelogioProgresso relogio_;
    QEventLoop::ProcessEventsFlags eventos_;
    qint64 ultimo_ = 0;
    int vezes_ = 0;
    int total_ = 0;
    int feito_ = 0;
};

} // namespace ui
