#pragma once
// What the batch screens of products share (price changes, client discounts, deletion):
// the register filters filled on drop-down with every row, each with its clear button,
// and the ticked list with its "Marcar/Desmarcar Todos" box and its progress.
#include "products/filtro_lote.h"
#include "platform/ui/progresso.h"

#include <QList>
#include <QString>
#include <QWidget>

class QCheckBox;
class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
namespace ui {
class Combo;
class ListaMarcavel;
} // namespace ui

namespace produtos::telas {

// A filter combo: its label, the combo (the chosen key in its tag) and its clear button.
struct FiltroCadastro {
    QLabel* rotulo = nullptr;
    ui::Combo* combo = nullptr;
    QPushButton* limpar = nullptr;
    long chave() const;
    void limparEscolha() const;
};

// Put in row piLinha of the grid: legend, combo, clear button. psSegunda: a second column
// shown after " - ".
FiltroCadastro criarFiltroCadastro(QGridLayout* poGrade, int piLinha, QWidget* poPai, const char* psCombo,
                                   const char* psRotulo, const QString& psLegenda, const char* psLimpar,
                                   const QString& psTabela, const QString& psCampoID, const QString& psCampoTexto,
                                   const QString& psSegunda = {});

class ListaLote : public QWidget {
    Q_OBJECT
public:
    // With pbValor the list has the price column "Valor Venda  ".
    ListaLote(bool pbValor, QWidget* pai);

    ui::ListaMarcavel* lstItens;
    QCheckBox* chkSelecionaTodos;
    QProgressBar* pgbProgresso;
    QLabel* lblPorcentagem;

    // Fills the list unticked, the progress running from 1 to the rows + 1.
    void preencher(const QList<ItemLote>& itens);
    void limpar();
    QList<long> idsMarcados() const;
    // The progress of a run over the list: shown with the tick-all hidden, or the reverse.
    void mostrarProgresso(bool pbMostrar, int piTotal = 0);
    void progredir(int piFeitos);

private:
    bool valor_;
    ui::ProgressoLimitado progresso_; // the run's percentage, a few times a second
};

// The product filter of a screen's controls.
struct ControlesFiltroLote {
    QWidget* referenciaInicial = nullptr; // QLineEdit
    QWidget* referenciaFinal = nullptr;
    QCheckBox *materiaPrima = nullptr, *revenda = nullptr, *nacional = nullptr, *importado = nullptr;
    const FiltroCadastro *subGrupo = nullptr, *unidade = nullptr, *marca = nullptr, *classificacao = nullptr,
                         *centroCusto = nullptr;
    FiltroLote ler() const;
};

} // namespace produtos::telas
