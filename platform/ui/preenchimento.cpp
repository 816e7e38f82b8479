#include "platform/ui/preenchimento.h"

#include <QTimer>
#include <algorithm>

namespace ui {

void PreenchimentoAosPoucos::iniciar(int primeira, int fim, std::function<void(int)> preencher,
                                     std::function<void()> concluido)
{
    concluir();
    preencher_ = std::move(preencher);
    concluido_ = std::move(concluido);
    primeira_ = proxima_ = primeira;
    fim_ = std::max(fim, primeira);
    ultimoProgresso_.invalidate();
    preencherAte(proxima_ + kLinhasPrimeiraTela);
    if (!preencher_) return;
    if (!temporizador_) {
        // One block per turn of the event loop; the timer goes with its owner.
        temporizador_ = new QTimer(dono_);
        temporizador_->setInterval(0);
        QObject::connect(temporizador_, &QTimer::timeout, dono_, [this] {
            if (preencher_) preencherAte(proxima_ + kLinhasPorBloco);
            if (!preencher_) temporizador_->stop();
        });
    }
    temporizador_->start();
}

void PreenchimentoAosPoucos::concluir()
{
    if (preencher_ && !dentro_) preencherAte(fim_);
}

void PreenchimentoAosPoucos::preencherAte(int fim)
{
    fim = std::min(fim, fim_);
    // A copy: the row's own code may drop the fill (a new count, the list emptied).
    const std::function<void(int)> preencher = preencher_;
    {
        // Closed on the way out however the run ends: a row that throws must not leave the
        // model's notices held back.
        struct Lote {
            PreenchimentoAosPoucos& p;
            explicit Lote(PreenchimentoAosPoucos& p) : p(p)
            {
                p.dentro_ = true;
                if (p.abrirLote_) p.abrirLote_();
            }
            ~Lote()
            {
                if (p.fecharLote_) p.fecharLote_();
                p.dentro_ = false;
            }
        } lote(*this);
        for (; proxima_ < fim && preencher_; ++proxima_) preencher(proxima_);
    }
    if (preencher_ && proxima_ < fim_) return;
    preencher_ = {};
    if (std::function<void()> aoFim = std::move(concluido_)) {
        concluido_ = {};
        aoFim();
    }
}

bool PreenchimentoAosPoucos::progressoAgora()
{
    const bool ultima = !dentro_ || proxima_ + 1 >= fim_;
    if (!ultima && ultimoProgresso_.isValid()
        && ((proxima_ - primeira_) % kLinhasPrimeiraTela != 0 || ultimoProgresso_.elapsed() < kMsEntreProgressos))
        return false;
    ultimoProgresso_.start();
    return true;
}

void PreenchimentoAosPoucos::descartar()
{
    preencher_ = {};
    concluido_ = {};
}

} // namespace ui
