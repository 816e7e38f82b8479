#pragma once
// A long list filled a screenful at once and the rest a block per turn of the event loop, so
// the window shows at once and answers while it fills. The grid and the ticked list keep one
// each; they finish it before any read of a row not filled yet.
#include <QElapsedTimer>
#include <QObject>
#include <functional>

class QTimer;

namespace ui {

class PreenchimentoAosPoucos {
public:
    static constexpr int kLinhasPrimeiraTela = 100;
    static constexpr int kLinhasPorBloco = 500;

    explicit PreenchimentoAosPoucos(QObject* dono) : dono_(dono) {}

    // Run before and after each run of rows (the first screenful, a block, the rest at once):
    // the list holds its model's notices back and gives them once for the run.
    void definirLote(std::function<void()> abrir, std::function<void()> fechar)
    {
        abrirLote_ = std::move(abrir);
        fecharLote_ = std::move(fechar);
    }

    // Runs preencher(n) for n from primeira up to fim (excluded): the first screenful now,
    // the rest from the event loop; concluido after the last. One already running is
    // finished first.
    void iniciar(int primeira, int fim, std::function<void(int)> preencher, std::function<void()> concluido);
    // Fills what is left now; nothing from inside preencher itself.
    void concluir();
    // Drops what is left, concluido included.
    void descartar();
    bool ativo() const { return bool(preencher_); }
    // True while preencher runs: the row it fills is read and written as it is.
    bool dentro() const { return dentro_; }
    int proxima() const { return proxima_; }
    // Whether the row being filled should move the window's progress display: the first row,
    // the last, and between them at most one row in kLinhasPrimeiraTela every
    // kMsEntreProgressos. A bar moved repaints at once, which costs more than a block of rows.
    bool progressoAgora();
    static constexpr int kMsEntreProgressos = 100;

private:
    void preencherAte(int fim);

    QObject* dono_;
    std::function<void(int)> preencher_;
    std::function<void()> concluido_;
    std::function<void()> abrirLote_;
    std::function<void()> fecharLote_;
    int primeira_ = 0;
    int proxima_ = 0;
    int fim_ = 0;
    QElapsedTimer ultimoProgresso_;
    bool dentro_ = false;
    QTimer* temporizador_ = nullptr;
};

} // namespace ui
