/*
 * Adds the choice of one cash box or bank account to the simple cash flow screen. TelaFluxoSimples
 * supplies the rest of the form, and this class extends its checks and its filter by overriding
 * them. The combo's tag carries the id of the chosen account: the handlers set and reset it,
 * mfConsistirFiltros() tests it and filtro() passes it on.
 */
#include "reports/telas/frmReCon.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmReCon::frmReCon(QWidget* pai)
    : TelaFluxoSimples(QStringLiteral("frmReCon"), QStringLiteral("Relatório de Contas"), pai)
{
    const filtros::QuadroConta conta =
        filtros::criarQuadroConta(this, QStringLiteral("Caixa"), QStringLiteral("Conta Corrente"));
    fraConta = conta.fraConta;
    optConta = conta.optConta;
    lblConta = conta.lblConta;
    cmbConta = conta.cmbConta;
    // layout_ and btnImprimir belong to the base, whose constructor has already run; index 0
    // places the account frame above the base's own controls.
    layout_->insertWidget(0, fraConta);

    // Changing the kind of account drops both the id and the text, so an id from one list is not
    // taken for an account of the other.
    connect(optConta, &ui::GrupoOpcoes::clique, this, [this] {
        cmbConta->definirTag(QString());
        cmbConta->limpar();
    });
    // The list is the option's accounts, whatever was typed.
    connect(cmbConta, &ui::Combo::abrindoLista, this, [this] {
        gsUltimaTecla = 0;
        if (optConta->marcado(1))
            gfMontarComboContaMovimentoFixa(cmbConta, nullptr, false, false, false);
        else
            gfMontarComboContaCaixa(cmbConta, nullptr, false);
    });
    connect(cmbConta, &ui::Combo::clique, this, [this] {
        // The id is reset first, so stepping through the list with the arrow keys leaves 0 and not
        // the previous account. Only a real choice stores the id and moves the focus on.
        cmbConta->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || cmbConta->indice() < 0) return;
        cmbConta->definirTag(cmbConta->dadoSelecionado());
        ui::enviarTab();
    });
    for (int i = 0; i < 2; ++i) ui::enterPressiona(optConta->opcao(i), btnImprimir);
}

bool frmReCon::mfConsistirFiltros()
{
    if (!TelaFluxoSimples::mfConsistirFiltros()) return false;
    const int n = giNivelExperiencia;
    const int escolhida = optConta->indiceMarcado();
    if (escolhida < 0) {
        ui::definirCorRotulo(optConta->opcao(0), kCorFalhaCampo);
        ui::dialogos().beep();
        gfMostrarMensagemRodape(QStringLiteral("Conta deve ser selecionada."));
        if (n == 1)
            ui::dialogos().mensagem(QStringLiteral("Conta deve ser selecionada."), ui::Botoes::Ok,
                                    ui::Icone::Informacao, gsUsuario);
        return false;
    }
    ui::definirCorRotulo(optConta->opcao(0), QColor(Qt::black));
    // A positive id means an entry was picked from the list and is enough; otherwise the typed
    // text goes through the search check.
    return cmbConta->tag().toLong() > 0 || gfConsistirCampoPesquisa(cmbConta, optConta->opcao(escolhida), n);
}

relatorios::FiltroFluxoSimples frmReCon::filtro() const
{
    relatorios::FiltroFluxoSimples f = TelaFluxoSimples::filtro();
    f.abrangencia = optConta->marcado(1) ? relatorios::AbrangenciaFluxo::Banco : relatorios::AbrangenciaFluxo::Caixa;
    f.contaId = cmbConta->tag().toLong();
    f.textoConta = cmbConta->texto();
    return f;
}
