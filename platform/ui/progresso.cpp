#include "platform/ui/progresso.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace ui {

namespace {

RelogioProgresso& relogioDefinido()
{
    static RelogioProgresso relogio;
    return relogio;
}

qint64 relogioContinuo()
{
    static QElapsedTimer desde = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return desde.elapsed();
}

} // namespace

void definirRelogioProgresso(RelogioProgresso relogio) { relogioDefinido() = std::move(relogio); }

ProgressoLimitado::ProgressoLimitado(QEventLoop::ProcessEventsFlags eventos)
    : relogio_(relogioDefinido() ? relogioDefinido() : RelogioProgresso(relogioContinuo)), eventos_(eventos)
{}

bool ProgressoLimitado::hora()
{
    const qint64 agora = relogio_();
    if (vezes_ > 0 && agora - ultimo_ < kIntervaloMs) return false;
    ultimo_ = agora;
    ++vezes_;
    return true;
}

bool ProgressoLimitado::passo(int feito, int total)
{
    const bool sempre = vezes_ == 0 || total != total_ || feito < feito_ || feito >= total;
    total_ = total;
    feito_ = feito;
    if (!sempre) return hora();
    ultimo_ = relogio_();
    ++vezes_;
    return true;
}

bool ProgressoLimitado::avancar(const std::function<void()>& mostrar, bool sempre)
{
    if (sempre) {
        ultimo_ = relogio_();
        ++vezes_;
    } else if (!hora()) {
        return false;
    }
    if (mostrar) mostrar();
    QCoreApplication::processEvents(eventos_);
    return true;
}

} // namespace ui
