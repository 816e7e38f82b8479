/*
 * Edits the complementary data of one transaction's NF-e: purpose, payment, attendance type,
 * recipient indicator and referenced documents. Loading copies the transaction and the condition
 * from glParametro1 and glParametro2, fills the lists, sets starting values with msLimpar and then
 * lays the stored ones over them with msCarregar. References are added in frmNFeRefer, opened
 * modally, and can be deleted here; both take effect apart from msGravar, which checks and writes
 * only the four choices.
 */
#include "nfe_gerenciador/telas/frmNFeVenda.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "nfe_gerenciador/complementos_nfe.h"
#include "nfe_gerenciador/importacao_nfe.h"
#include "nfe_gerenciador/telas/frmNFeRefer.h"
#include "platform/db/conexao.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace nfegerenciador;

namespace {

// Replaces the whole content of a list. Each pair is value first, text second; the value becomes
// the item's data, which escolher and escolhido work with instead of the position.
void fixa(ui::Combo* c, const QList<QPair<long, QString>>& itens)
{
    c->limpar();
    for (const auto& [v, t] : itens) c->adicionarItem(t, v);
}

// Selects by value: in cboIndIEDest the value 9 is found at index 2. The selection is cleared
// first, so kSemValor, or a value the list does not hold, leaves the combo with nothing chosen
// rather than with the previous choice.
void escolher(ui::Combo* c, long v)
{
    c->definirIndice(-1);
    if (v == kSemValor) return;
    for (int i = 0; i < c->quantidade(); ++i)
        if (c->dadoItem(i) == v) return c->definirIndice(i);
}

// Counterpart of escolher: an empty selection comes out as kSemValor, which escolher turns back
// into an empty selection. That lets a choice be saved and restored around a refill.
long escolhido(const ui::Combo* c) { return c->indice() >= 0 ? c->dadoSelecionado() : kSemValor; }

} // namespace

frmNFeVenda::frmNFeVenda(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmNFeVenda"));
    definirFilhoMdi(false);
    setWindowTitle(QStringLiteral("Dados Complementar da NFe"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(ui::rotulo("lblTitulo", QStringLiteral("Informações Complementares da NF-e"), this));
    auto* g = new QGridLayout;
    int linha = 0;
    // Puts a caption and its field side by side, at columns 0 and 1 or 2 and 3. It holds "linha"
    // by reference, so each ++linha between the calls moves the following pairs down one row.
    const auto par = [&](const QString& texto, QWidget* campo, int coluna) {
        g->addWidget(new QLabel(texto, this), linha, coluna);
        g->addWidget(campo, linha, coluna + 1);
    };
    lblModelo = ui::rotulo("lblModelo", {}, this);
    lblSerie = ui::rotulo("lblSerie", {}, this);
    par(QStringLiteral("Modelo"), lblModelo, 0);
    par(QStringLiteral("Série"), lblSerie, 2);
    ++linha;
    panTransacao = ui::rotulo("panTransacao", {}, this);
    panCliente = ui::rotulo("panCliente", {}, this);
    par(QStringLiteral("ID Transação"), panTransacao, 0);
    par(QStringLiteral("Dest./Remet."), panCliente, 2);
    ++linha;
    txtNota = ui::caixa("txtNota", this, 20);
    txtNota->setReadOnly(true);
    panChaveAcesso = ui::rotulo("panChaveAcesso", {}, this);
    par(QStringLiteral("Número NFe"), txtNota, 0);
    par(QStringLiteral("Chave Acesso"), panChaveAcesso, 2);
    ++linha;
    panProtocolo = ui::rotulo("panProtocolo", {}, this);
    panSituacao = ui::rotulo("panSituacao", {}, this);
    par(QStringLiteral("Protocolo"), panProtocolo, 0);
    par(QStringLiteral("Situação"), panSituacao, 2);
    ++linha;
    auto* dh = new QWidget(this);
    auto* hdh = new QHBoxLayout(dh);
    hdh->setContentsMargins(0, 0, 0, 0);
    txtDataSaida = ui::criar<ui::CaixaMascara>("txtDataSaida", dh);
    txtDataSaida->definirMascara(QStringLiteral("##/##/####"));
    txtHoraSaida = ui::criar<ui::CaixaMascara>("txtHoraSaida", dh);
    txtHoraSaida->definirMascara(QStringLiteral("##:##"));
    hdh->addWidget(txtDataSaida);
    hdh->addWidget(txtHoraSaida);
    par(QStringLiteral("Data e Hora Saída/Entrada"), dh, 0);
    ++linha;
    // The captions of the lists are kept as members, unlike those made by "par", because msGravar
    // hands three of them to gfConsistirCampoLista along with their lists.
    lblFinalidade = ui::rotulo("lblFinalidade", QStringLiteral("Finalidade"), this);
    cmbFinalidade = ui::lista("cmbFinalidade", this);
    g->addWidget(lblFinalidade, linha, 0);
    g->addWidget(cmbFinalidade, linha, 1);
    lblPagamento = ui::rotulo("lblPagamento", QStringLiteral("Pagamento"), this);
    cmbPagamento = ui::lista("cmbPagamento", this);
    g->addWidget(lblPagamento, linha, 2);
    g->addWidget(cmbPagamento, linha, 3);
    ++linha;
    lblAtendimento = ui::rotulo("lblAtendimento", QStringLiteral("Atendimento"), this);
    cboTipoAtendimento = ui::lista("cboTipoAtendimento", this);
    g->addWidget(lblAtendimento, linha, 0);
    g->addWidget(cboTipoAtendimento, linha, 1);
    lblIndIEDest = ui::rotulo("lblIndIEDest", QStringLiteral("Destinatário"), this);
    cboIndIEDest = ui::lista("cboIndIEDest", this);
    g->addWidget(lblIndIEDest, linha, 2);
    g->addWidget(cboIndIEDest, linha, 3);
    l->addLayout(g);

    auto* refs = ui::moldura("fraReferencias", QStringLiteral("NF-e, CT-e e NF Vinculadas/Referenciadas"), this);
    grdDocumento = ui::empilhar(ui::criar<ui::Grade>("grdDocumento", refs));
    grdDocumento->setMinimumHeight(90);
    auto* br = new QWidget(refs);
    auto* hbr = new QHBoxLayout(br);
    hbr->setContentsMargins(0, 0, 0, 0);
    btnBinoculoNFeReferencia = ui::botao("btnBinoculoNFeReferencia", QStringLiteral("Referenciar..."), br);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("Excluir"), br);
    panTotalRefer = ui::rotulo("panTotalRefer", QStringLiteral("0000"), br);
    hbr->addWidget(btnBinoculoNFeReferencia);
    hbr->addWidget(btnExcluir);
    hbr->addStretch();
    hbr->addWidget(new QLabel(QStringLiteral("Total Vinculadas:"), br));
    hbr->addWidget(panTotalRefer);
    ui::empilharWidget(br);
    l->addWidget(refs, 1);

    auto* b = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    b->addStretch();
    for (QPushButton* p : {btnGravar, btnLimpar, btnSair}) b->addWidget(p);
    l->addLayout(b);

    // Only purposes 2 (complementary) and 4 (return) allow documents to be referenced. msCarregar
    // ends with the same test, so the two have to be kept alike.
    connect(cmbFinalidade, &ui::Combo::clique, this, [this] {
        const long f = escolhido(cmbFinalidade);
        btnBinoculoNFeReferencia->setEnabled(f == 2 || f == 4);
    });
    // Fetches the attendance types again each time the list is about to open. The refill empties
    // the combo, so the current value is taken out first and chosen again afterwards; if it is no
    // longer among the items, nothing stays selected.
    connect(cboTipoAtendimento, &ui::Combo::abrindoLista, this, [this] {
        const long atual = escolhido(cboTipoAtendimento);
        fixa(cboTipoAtendimento, mfListaFixa(QStringLiteral("TipoAtendimento")));
        escolher(cboTipoAtendimento, atual);
    });
    // Row 0 holds the titles, so a click on it gives id 0 and switches deletion off.
    connect(grdDocumento, &ui::Grade::clique, this, [this] {
        const int linha = grdDocumento->linha();
        referencia_ = linha > 0 ? grdDocumento->textoMatriz(linha, 0).toLong() : 0;
        btnExcluir->setEnabled(referencia_ > 0);
    });
    // The deletion is carried out here and does not wait for "Gravar". Listing again afterwards
    // corrects the total and forgets the id, also when the deletion failed.
    connect(btnExcluir, &QPushButton::clicked, this, [this] {
        if (referencia_ <= 0
            || ui::dialogos().mensagem(QStringLiteral("Confirma a exclusão ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                       gsUsuario)
                   != ui::Resposta::Sim)
            return;
        comum::mostrarResultado(mfExcluirReferencia(referencia_), this);
        msListarReferencias();
        ui::focarSePuder(cmbFinalidade);
    });
    // frmNFeRefer reads glParametro1 while loading, so the global must be set before the window
    // opens; it is set from transacao_ because other code may have changed it since this window
    // loaded. The list is read again once the modal window closes, to take in what was changed
    // there.
    connect(btnBinoculoNFeReferencia, &QPushButton::clicked, this, [this] {
        glParametro1 = transacao_;
        ui::formulario<frmNFeRefer>().mostrarModal();
        msListarReferencias();
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmNFeVenda::msGravar);
    connect(btnLimpar, &QPushButton::clicked, this, &frmNFeVenda::msLimpar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// The order matters: the lists have to be filled before escolher can find a value in them, and
// transacao_ and condicao_ have to be set before msLimpar and msCarregar use them.
void frmNFeVenda::aoCarregar()
{
    gfCentralizarFormulario(this);
    lblModelo->setText(gsParametro2);
    fixa(cmbFinalidade, {{1, QStringLiteral("1 - NF-e normal")},
                         {2, QStringLiteral("2 - NF-e Complementar")},
                         {3, QStringLiteral("3 - NF-e de Ajuste")},
                         {4, QStringLiteral("4 - Devolução/Retorno")}});
    fixa(cmbPagamento, {{0, QStringLiteral("0 - Pagamento à vista (texto)")},
                        {1, QStringLiteral("1 - Pagamento à prazo (texto)")},
                        {2, QStringLiteral("2 - Outros (Imprimir as faturas na DANFE, caso exista)")}});
    fixa(cboIndIEDest,
         {{1, QStringLiteral("1 - Contribuinte ICMS (informar a IE do destinatário.)")},
          {2, QStringLiteral("2 - Contribuinte isento de Inscrição no cadastro de Contribuintes do ICMS.")},
          {9,
           QStringLiteral("9 - Não Contribuinte, que pode ou não possuir IE no Cadastro de Contribuintes do ICMS.")}});
    fixa(cboTipoAtendimento, mfListaFixa(QStringLiteral("TipoAtendimento")));
    transacao_ = glParametro1;
    condicao_ = glParametro2;
    // Pads to six digits for display, so 123 appears as 000123; a longer id is shown whole.
    panTransacao->setText(QString::number(transacao_).rightJustified(6, u'0'));
    // The party is the transaction's own.
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT Pessoa.PessoaID, Pessoa.Nome FROM Transacao INNER JOIN "
                                            "Pessoa ON Transacao.PessoaID = Pessoa.PessoaID WHERE "
                                            "Transacao.TransacaoID = ?"),
                             {qlonglong(transacao_)});
    // The inner join gives no row when the transaction or its person is missing, and the name then
    // stays blank. Otherwise the name is shown in capitals and PessoaID is kept as the label's
    // tag.
    if (!rs.eof()) {
        panCliente->setText(rs.campo(1).toString().toUpper());
        ui::definirTag(panCliente, rs.campo(0).toString());
    }
    msLimpar();
    msCarregar();
}

// Puts starting values on the screen without writing anything. It runs before msCarregar at load,
// so a transaction that has no note yet keeps the blank number, key, protocol and date left here.
void frmNFeVenda::msLimpar()
{
    escolher(cmbFinalidade, 1);
    // With a condition above zero the payment is worked out from it; without one it starts at 0,
    // payment in cash.
    escolher(cmbPagamento, condicao_ > 0 ? mfPagamentoDaCondicao(condicao_) : 0);
    txtNota->clear();
    panChaveAcesso->clear();
    panProtocolo->clear();
    panSituacao->clear();
    // Agrees with purpose 1 chosen above, which does not allow references.
    btnBinoculoNFeReferencia->setEnabled(false);
    btnExcluir->setEnabled(false);
    txtDataSaida->definirTexto(QString());
    txtHoraSaida->definirTexto(QString());
    msListarReferencias();
}

// Shows what is stored for the transaction. Number, key, protocol, exit date and situation are
// filled only when a note exists; the series and the four choices are set in both cases, replacing
// those made by msLimpar.
void frmNFeVenda::msCarregar()
{
    ui::CursorOcupado cursor;
    const ComplementosNFe c = mfLerComplementos(transacao_);
    if (c.temNota) {
        txtNota->setText(c.numeroNota);
        ui::definirTag(txtNota, c.numeroNota);
        panChaveAcesso->setText(c.chave);
        panProtocolo->setText(c.protocolo);
        txtDataSaida->definirTexto(c.dataSaida.toString(QStringLiteral("dd/MM/yyyy")));
        panSituacao->setText(c.situacao);
    }
    escolher(cmbFinalidade, c.finalidade);
    escolher(cmbPagamento, c.pagamento);
    lblSerie->setText(c.serie);
    escolher(cboTipoAtendimento, c.atendimento);
    escolher(cboIndIEDest, c.indIEDest);
    // Situation id 19 is the one value that blocks saving; for any other the button is enabled.
    btnGravar->setEnabled(c.situacaoId != 19);
    // Sets the button from the stored purpose directly, so a loaded 4 enables it without the user
    // having to touch the list.
    const long f = escolhido(cmbFinalidade);
    btnBinoculoNFeReferencia->setEnabled(f == 2 || f == 4);
}

// Called after each change to the references as well as by msLimpar. Since the rows are rebuilt,
// the picked id is dropped and deletion stays off until another row is clicked.
void frmNFeVenda::msListarReferencias()
{
    montarGradeReferencias(grdDocumento, transacao_, false);
    // The title row is not a reference, hence the minus one: a grid of four rows shows "0003".
    panTotalRefer->setText(QString::number(grdDocumento->linhas() - 1).rightJustified(4, u'0'));
    referencia_ = 0;
    btnExcluir->setEnabled(false);
}

// Checks purpose, operation type, payment and recipient in that order, and leaves at the first
// failure with nothing written. The question comes last, so the user confirms only data that
// passed.
void frmNFeVenda::msGravar()
{
    ui::CursorOcupado cursor;
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoLista(cmbFinalidade, lblFinalidade, n)) return;
    // Purpose 4 is accepted only for operation types 4 and 6, held in the global glTipoOperacao.
    // With type 1, for example, the message appears and payment and recipient are not even looked
    // at.
    if (escolhido(cmbFinalidade) == 4 && glTipoOperacao != 4 && glTipoOperacao != 6) {
        ui::dialogos().mensagem(QStringLiteral(
                                    "Transação com Finalidade de Devolução ou Remessa, deverá ser realizada no "
                                    "modulo de Outras Saídas/Entrada"),
                                ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
        return;
    }
    if (!gfConsistirCampoLista(cmbPagamento, lblPagamento, n) || !gfConsistirCampoLista(cboIndIEDest, lblIndIEDest, n))
        return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    // Attendance is the one choice not checked above, so with nothing selected kSemValor is what
    // gets passed on.
    const long atendimento = escolhido(cboTipoAtendimento);
    comum::Resultado r = mfGravarComplementos(transacao_, escolhido(cmbFinalidade), escolhido(cmbPagamento),
                                              atendimento, escolhido(cboIndIEDest), int(glTipoOperacao));
    // A failure that brings no detail gets the general saving error as its message; one with a
    // detail keeps its own message, and a success passes through unchanged.
    if (!r.ok && r.detalhe.isEmpty()) r.mensagem = comum::kErroGravacao;
    comum::mostrarResultado(r, this);
}
