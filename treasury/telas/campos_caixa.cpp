#include "treasury/telas/campos_caixa.h"

#include "common/consultas.h"
#include "common/telas/combos.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "receivables/telas/campos_contas.h"

#include "platform/ui/controles.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>

namespace tesouraria::telas {

void ligarCampoConta(const CampoConta& c, QWidget* pai)
{
    QObject::connect(c.tipo, &ui::GrupoOpcoes::clique, pai, [c](int) { contas::telas::esvaziar(c.conta); });
    QObject::connect(c.conta, &ui::Combo::abrindoLista, pai, [c] {
        if (c.tipo->marcado(1))
            gfMontarComboContaMovimentoFixa(c.conta, c.rotulo, false, !c.somenteCorrentes, false);
        else if (c.tipo->marcado(0))
            gfMontarComboContaCaixa(c.conta, c.rotulo, false);
        else
            c.conta->limpar();
    });
    QObject::connect(c.conta, &ui::Combo::clique, pai, [c] {
        if (ui::Combo::navegandoComSetas() || c.conta->indice() < 0) return;
        c.conta->definirTag(c.conta->dadoSelecionado());
    });
}

bool tipoMarcado(const CampoConta& c) { return c.tipo->marcado(0) || c.tipo->marcado(1); }

ContaFinanceira contaEscolhida(const CampoConta& c)
{
    return {c.tipo->marcado(1) ? TipoConta::Banco : TipoConta::Caixa, tipoMarcado(c) ? c.conta->tag().toLong() : 0};
}

void mostrarConta(const CampoConta& c, const ContaFinanceira& pcConta)
{
    c.tipo->marcar(pcConta.tipo == TipoConta::Banco ? 1 : 0);
    c.conta->limpar();
    if (!pcConta.escolhida()) {
        c.conta->definirTexto(QString());
        c.conta->definirTag(QString());
        return;
    }
    c.conta->definirTag(pcConta.id);
    c.conta->definirTexto(pcConta.tipo == TipoConta::Banco ? gfPegarDescricaoContaMovimento(c.conta)
                                                           : gfPegarDescricaoContaCaixa(c.conta));
}

QuadrosDocumentoHistorico montarQuadrosDocumentoHistorico(QWidget* pai, QBoxLayout* layout, int piTamanhoNumero)
{
    QuadrosDocumentoHistorico q{};
    q.documento = ui::criar<QGroupBox>("fraDocumento", pai);
    q.documento->setTitle(QStringLiteral("Dados Documento"));
    auto* gd = new QGridLayout(q.documento);
    q.rotuloTipo = ui::rotulo("lblTipoDocumento", QStringLiteral("Tipo Documento"), q.documento);
    q.tipo = ui::lista("cmbTipoDocumento", q.documento);
    q.rotuloNumero = ui::rotulo("lblNumeroDocumento", QStringLiteral("Nº Documento"), q.documento);
    q.numero = ui::caixa("txtNumeroDocumento", q.documento, piTamanhoNumero);
    gd->addWidget(q.rotuloTipo, 0, 0);
    gd->addWidget(q.tipo, 0, 1);
    gd->addWidget(q.rotuloNumero, 0, 2);
    gd->addWidget(q.numero, 0, 3);
    layout->addWidget(q.documento);

    q.historico = ui::criar<QGroupBox>("fraHistorico", pai);
    q.historico->setTitle(QStringLiteral("Histórico / Descrição (F2 - Pesquisar Historicos de Observações)"));
    auto* gh = new QVBoxLayout(q.historico);
    q.rotuloHistorico = ui::rotulo("lblHistorico", QStringLiteral("Histórico / Descrição"), q.historico);
    q.rotuloHistorico->hide();
    q.textoHistorico = ui::criar<QPlainTextEdit>("txtHistorico", q.historico);
    q.textoHistorico->setMaximumHeight(70);
    gh->addWidget(q.textoHistorico);
    layout->addWidget(q.historico);
    return q;
}

} // namespace tesouraria::telas
