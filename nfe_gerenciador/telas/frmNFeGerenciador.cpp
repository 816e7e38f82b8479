/*
 * Lists the invoices of a date period and runs the NF-e operations on the rows the user ticks.
 * Loading sets the period and the columns, enables the buttons from the registry state and then
 * fills the list. The operations walk the ticked rows through percorrerMarcadas, which recovers
 * the transaction from the row key, and open a modal window for each row that qualifies. Those
 * that can change an invoice's status then rebuild the list, which drops the ticks. The global
 * gbRetorno is set to true before generating, transmitting, consulting and printing, and
 * tipoEmissao_ is refreshed whenever the registry state is read.
 */
#include "nfe_gerenciador/telas/frmNFeGerenciador.h"

#include "calc/leitores_documento.h"
#include "common/globais.h"
#include "common/relogio.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "nfe_gerenciador/construtor_nfe.h"
#include "nfe_gerenciador/geracao_nfe.h"
#include "nfe_gerenciador/registro_nfe.h"
#include "nfe_gerenciador/telas/frmNFeConsultarSefaz.h"
#include "nfe_gerenciador/telas/frmNFeConsultarServico.h"
#include "nfe_gerenciador/telas/frmNFeExplorer.h"
#include "nfe_gerenciador/telas/frmNFeIDanfe.h"
#include "nfe_gerenciador/telas/frmNFeTransmitir.h"
#include "platform/nfe/servico/servico.h"
#include "platform/registro/registro.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/colunas.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace nfegerenciador;

namespace {

ui::CaixaMascara* caixaMascara(const char* nome, const char* mascara, QWidget* pai)
{
    auto* c = ui::criar<ui::CaixaMascara>(nome, pai);
    c->definirMascara(QString::fromLatin1(mascara));
    ui::selecionarAoFocar(c);
    return c;
}

// Reads the user's registry on each call and keeps nothing, so a value changed in the
// configuration window counts from the next read.
QString lerNFe(const char* nome) { return gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("nfe"), QLatin1String(nome)); }

// Just an explicit Sim counts as consent; whatever else the dialog returns is taken as a no.
bool perguntar(const QString& texto, ui::Icone icone = ui::Icone::Pergunta)
{
    return ui::dialogos().mensagem(texto, ui::Botoes::SimNao, icone, gsUsuario) == ui::Resposta::Sim;
}

void erro(const QString& texto) { ui::dialogos().mensagem(texto, ui::Botoes::Ok, ui::Icone::Critico, gsUsuario); }

// The builder window's captions, found by their names.
void preencherConstrutor(ui::Formulario& janela, const CaptionsGeracao& c)
{
    // Returns null when the window has no label of that name, so a missing caption is skipped and
    // the others are still filled.
    const auto legenda = [&](const char* nome, const QString& texto) -> QLabel* {
        auto* l = janela.findChild<QLabel*>(QLatin1String(nome));
        if (l)
            l->setText(texto);
        return l;
    };
    // Besides the visible word, the label's tag carries the code S or E.
    if (QLabel* tipo = legenda("panTipoTransacao", c.saida ? QStringLiteral("Saída") : QStringLiteral("Entrada")))
        ui::definirTag(tipo, c.saida ? QStringLiteral("S") : QStringLiteral("E"));
    legenda("panCliente", c.cliente);
    legenda("panNFeSerie", c.serie);
    legenda("panTransacao", c.transacao);
    legenda("panDataSaida", c.dataSaida);
    legenda("panHoraSaida", c.horaSaida);
    QString texto, tag;
    // The label is changed only when legendaTipoEmissao accepts the code; otherwise it keeps the
    // caption it was built with.
    if (auto* emissao = janela.findChild<QLabel*>(QStringLiteral("panTipoEmissao")); emissao && legendaTipoEmissao(c.tipoEmissao, texto, tag)) {
        emissao->setText(texto);
        ui::definirTag(emissao, tag);
    }
}

} // namespace

// Builds the widgets and connects the signals. No invoice or registry value is read here; that
// waits for aoCarregar.
frmNFeGerenciador::frmNFeGerenciador(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmNFeGerenciador"));
    definirFilhoMdi(false);
    setWindowTitle(QStringLiteral("Gerenciamento de Nota Fiscal Eletrônica"));
    auto* l = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Período de"), this);
    txtDataInicial = caixaMascara("txtDataInicial", ui::mascara::Data, this);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), this);
    txtDataFinal = caixaMascara("txtDataFinal", ui::mascara::Data, this);
    btnRaioPesquisa = ui::botao("btnRaioPesquisa", QString(), this);
    btnRaioPesquisa->setText(QStringLiteral("..."));
    lblNota = ui::rotulo("lblNota", QStringLiteral("Próxima NFe a ser Emitida"), this);
    txtNota = ui::caixa("txtNota", this, 9);
    ui::selecionarAoFocar(txtNota);
    lblDataSaida = ui::rotulo("lblDataSaida", QStringLiteral("Data e Hora de Saída/Entrada"), this);
    txtDataSaida = caixaMascara("txtDataSaida", ui::mascara::Data, this);
    lblHoraSaida = ui::rotulo("lblHoraSaida", QStringLiteral("Hora"), this);
    txtHoraSaida = caixaMascara("txtHoraSaida", ui::mascara::Hora, this);
    btnDataHora = ui::botao("btnDataHora", QStringLiteral("..."), this);
    for (QWidget* w : std::initializer_list<QWidget*>{lblDataInicial, txtDataInicial, lblDataFinal, txtDataFinal,
                                                      btnRaioPesquisa, lblNota, txtNota, lblDataSaida, txtDataSaida,
                                                      btnDataHora})
        topo->addWidget(w);
    // The hour's own label stays hidden because the date label already names both fields;
    // consistirGeracao reports hour errors under that date label too.
    lblHoraSaida->setVisible(false);
    // Inserting at the button's index pushes the button to the right, so the hour box lands
    // between the date and btnDataHora.
    topo->insertWidget(topo->indexOf(btnDataHora), txtHoraSaida);
    topo->addStretch();
    l->addLayout(topo);

    auto* estado = new QHBoxLayout;
    panNFeSerie = ui::painel("panNFeSerie", this, {}, 60);
    lblAmbiente = ui::rotulo("lblAmbiente", QString(), this);
    panTotalNotas = ui::painel("panTotalNotas", this, {}, 60);
    chkTodas = ui::marca("chkTodas", QStringLiteral("Marcar / Desmarcar todas as Transações"), this);
    prgLista = ui::criar<QProgressBar>("prgLista", this);
    prgLista->setVisible(false);
    estado->addWidget(chkTodas);
    estado->addWidget(prgLista, 1);
    estado->addStretch();
    estado->addWidget(new QLabel(QStringLiteral("Série"), this));
    estado->addWidget(panNFeSerie);
    estado->addWidget(lblAmbiente);
    estado->addWidget(new QLabel(QStringLiteral("Total"), this));
    estado->addWidget(panTotalNotas);
    l->addLayout(estado);

    lstItens = ui::criar<ui::ListaMarcavel>("lstItens", this);
    l->addWidget(lstItens, 1);

    auto* botoes = new QGridLayout;
    // Each entry joins the address of a member pointer with an object name and a caption, so that
    // the loop below can both create the button and store it in its member.
    const std::pair<QPushButton**, std::pair<const char*, const char*>> lista[] = {
        {&btnGerar, {"btnGerar", "&Gerar/Validar"}},
        {&btnTransmitir, {"btnTransmitir", "&Transmitir"}},
        {&btnConsultarNFe, {"btnConsultarNFe", "&Consultar"}},
        {&btnImprimir, {"btnImprimir", "&Imprimir/Enviar"}},
        {&btnCancelar, {"btnCancelar", "Cancelar"}},
        {&btnControlar, {"btnControlar", "Controlar"}},
        {&btnCCe, {"btnCCe", "Gerenciar"}},
        {&btnInutilizar, {"btnInutilizar", "Inutilizar"}},
        {&btnConsultaServico, {"btnConsultaServico", "Verificar"}},
        {&btnExplorar, {"btnExplorar", "Explorar"}},
        {&btnConfigurar, {"btnConfigurar", "Configurar"}},
        {&btnCancelarNFeTop, {"btnCancelarNFeTop", "Cancelar"}},
        {&btnSairTop, {"btnSairTop", "Sair"}}};
    int i = 0;
    for (const auto& [botao, textos] : lista) {
        *botao = ui::botao(textos.first, QString::fromUtf8(textos.second), this);
        // Seven buttons to a row: btnInutilizar has i = 7 and starts the second row at column 0,
        // and btnSairTop has i = 12 and lands in row 1, column 5.
        botoes->addWidget(*botao, i / 7, i % 7);
        ++i;
    }
    l->addLayout(botoes);

    ui::enterPressiona(txtDataInicial, btnRaioPesquisa);
    ui::enterPressiona(txtDataFinal, btnRaioPesquisa);
    // The checks stop at the first failure and leave the current list untouched. Each date is
    // checked by itself before the period compares the two.
    connect(btnRaioPesquisa, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, giNivelExperiencia)
            || !gfConsistirCampoData(txtDataFinal, lblDataFinal, giNivelExperiencia)
            || !gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, giNivelExperiencia))
            return;
        ui::CursorOcupado cursor;
        msMontarLista();
    });
    connect(btnDataHora, &QPushButton::clicked, this, [this] {
        txtDataSaida->definirTexto(gfHoje().toString(QStringLiteral("dd/MM/yyyy")));
        txtHoraSaida->definirTexto(gfAgora().toString(QStringLiteral("HH:mm")));
    });
    // clicked is sent only for a user's action, so setting the box from code would not change the
    // marks in the list.
    connect(chkTodas, &QCheckBox::clicked, this, [this](bool marcado) { lstItens->marcarTodos(marcado); });
    // An empty box is left empty, so that the required-field check in consistirGeracao still
    // catches it.
    connect(txtNota, &QLineEdit::editingFinished, this, [this] {
        if (!txtNota->text().trimmed().isEmpty())
            txtNota->setText(numeroSeisDigitos(txtNota->text()));
    });
    // Leaving the date box replaces the hour with the current time, even one typed before, and an
    // empty date clears the hour. A different hour therefore has to be typed after the date.
    connect(txtDataSaida, &QLineEdit::editingFinished, this, [this] {
        txtHoraSaida->definirTexto(txtDataSaida->vazia() ? QString() : gfAgora().toString(QStringLiteral("HH:mm")));
    });
    connect(btnGerar, &QPushButton::clicked, this, &frmNFeGerenciador::msGerar);
    connect(btnTransmitir, &QPushButton::clicked, this, &frmNFeGerenciador::msTransmitir);
    connect(btnConsultarNFe, &QPushButton::clicked, this, &frmNFeGerenciador::msConsultar);
    connect(btnImprimir, &QPushButton::clicked, this, &frmNFeGerenciador::msImprimir);
    connect(btnCancelar, &QPushButton::clicked, this, &frmNFeGerenciador::msCancelar);
    connect(btnCancelarNFeTop, &QPushButton::clicked, this, &frmNFeGerenciador::msCancelar);
    connect(btnControlar, &QPushButton::clicked, this, &frmNFeGerenciador::msControlar);
    connect(btnCCe, &QPushButton::clicked, this, &frmNFeGerenciador::msGerenciarCCe);
    connect(btnInutilizar, &QPushButton::clicked, this, [this] { abrirPorNome("frmNFeInutilizarNFe"); });
    connect(btnConsultaServico, &QPushButton::clicked, this,
            [] { ui::formulario<frmNFeConsultarServico>().mostrarModal(); });
    connect(btnExplorar, &QPushButton::clicked, this, [] { ui::formulario<frmNFeExplorer>().mostrarModal(); });
    // The window may have changed the series, the environment or the emission type, so the button
    // state is read again first and the list is rebuilt after it.
    connect(btnConfigurar, &QPushButton::clicked, this, [this] {
        abrirPorNome("frmNFeParamNFe");
        msSituacaoRegistro();
        reconstruir();
    });
    connect(btnSairTop, &QPushButton::clicked, this, [this] { descarregar(); });
}

// The order matters: msMontarLista reads the two date boxes, and the columns must exist before
// their widths are measured and rows are added.
void frmNFeGerenciador::aoCarregar()
{
    gfCentralizarFormulario(this);
    move(x(), y() + 7); // 100 twips lower
    // The default period ends on the working date and starts 15 days earlier: for 20/03 it runs
    // from 05/03 to 20/03.
    txtDataInicial->definirTexto(gdtDataTrabalho.addDays(-15).toString(QStringLiteral("dd/MM/yyyy")));
    txtDataFinal->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    lstItens->limpar();
    lstItens->definirColunas({QStringLiteral("Sel"), QStringLiteral("Série"), QStringLiteral("Número"),
                              QStringLiteral("Emissão"), QStringLiteral("Autorização"),
                              QStringLiteral("Remetente/Destinatário"), QStringLiteral("CNPJ/CPF Destinatário"),
                              QStringLiteral("Situação"), QStringLiteral("Chave NFe"), QStringLiteral("Retorno SeFaz"),
                              QStringLiteral("Total da NFe"), QStringLiteral("Protocolo"), QStringLiteral("Chave SeFaz"),
                              QStringLiteral("Tipo"), QStringLiteral("CFOP")});
    // The designed widths, widened where the font needs more for the header or the widest value
    // the column shows; 0 keeps a column hidden. The party's name takes what is left.
    const QString data = QStringLiteral("00/00/0000");
    // One entry per column, in the same order as the headers above and as larguras and
    // alinhamentos below. The loop indexes all three up to kQuantidadeColunas, so a new column
    // needs an entry in each of them.
    const QStringList maiores[] = {{},
                                   {QStringLiteral("999")},
                                   {QStringLiteral("000000000")},
                                   {data},
                                   {data},
                                   {QStringLiteral("DISTRIBUIDORA DE ALIMENTOS SÃO JOÃO LTDA")},
                                   {QStringLiteral("00.000.000/0000-00"), QStringLiteral("000.000.000-00")},
                                   {QStringLiteral("Contingência FS-DA"), QStringLiteral("Contingência SCAN")},
                                   {},
                                   {},
                                   {QStringLiteral("999.999.999,99")},
                                   {},
                                   {},
                                   {QStringLiteral("S")},
                                   {QStringLiteral("0000")}};
    const int larguras[] = {450, 550, 800, 1050, 1050, 6000, 1650, 1300, 0, 0, 1300, 0, 0, 550, 750};
    const Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignVCenter, centro = Qt::AlignCenter,
                        direita = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment alinhamentos[] = {esquerda, centro, esquerda, centro, centro, esquerda, esquerda, centro,
                                          centro, centro, direita, centro, centro, centro, centro};
    int nome = 0;
    for (int c = 0; c < kQuantidadeColunas; ++c) {
        // A zero must bypass twipsParaColuna, which would otherwise widen the column to fit its
        // header and make it visible.
        const int twips = larguras[c] > 0 ? ui::twipsParaColuna(lstItens, c, maiores[c], larguras[c]) : 0;
        lstItens->definirLarguraColuna(c, twips);
        lstItens->definirAlinhamentoColuna(c, alinhamentos[c]);
        if (c == kColDestinatario) nome = twips;
    }
    // Runs after the loop because it needs the measured width of the name column, and the other
    // columns must have theirs before the rest is shared out.
    ui::esticarColuna(lstItens, kColDestinatario, nome);
    msSituacaoRegistro();
    msMontarLista();
}

// The right travels as text in the window's tag; an empty or non-numeric tag reads as 0.
qint16 frmNFeGerenciador::permissao() const { return qint16(tag().toInt()); }

QString frmNFeGerenciador::serieRegistro() const { return lerNFe("Serie"); }

// Fetches the whole result first and then hands the rows to the list in portions. The call can
// return while rows are still being added, so code that runs after it must not count on a full
// list.
void frmNFeGerenciador::msMontarLista()
{
    const QList<LinhaNFe> linhas = mfMontarLinhas(QDate::fromString(txtDataInicial->texto(), QStringLiteral("dd/MM/yyyy")),
                                                  QDate::fromString(txtDataFinal->texto(), QStringLiteral("dd/MM/yyyy")));
    // Hidden until the closing callback, since marking all rows makes sense only once the last one
    // is in.
    chkTodas->setVisible(false);
    lstItens->limpar();
    // The extra step lets the bar start at 1. With 3 rows the maximum is 4 and the last row, n =
    // 2, sets 4. An empty result gives 0 to 1, which avoids the 0 to 0 range that Qt draws as an
    // endless busy bar.
    prgLista->setRange(0, int(linhas.size()) + 1);
    prgLista->setValue(1);
    prgLista->setVisible(true);
    // The first screenful shows at once, the rest fills from the event loop (a year is tens of
    // thousands of rows); the bar moves a few times a second, not once per row.
    lstItens->preencherAosPoucos(
        int(linhas.size()),
        [this, linhas](int n) {
            // The rows are captured by value because the filling goes on after msMontarLista has
            // returned and its local list is gone.
            const LinhaNFe& linha = linhas[n];
            // The key is the letter P and the transaction, as in P1234. percorrerMarcadas cuts the
            // letter off again, so the two must change together.
            const int i =
                lstItens->adicionarItem(QStringLiteral("P") + QString::number(linha.transacaoId), textosLinha(linha));
            const QString& situacao = linha.situacao;
            // Black covers any situation not named below. The comparison is on the exact text of
            // the row, so a changed wording would lose its colour without an error.
            QColor cor = Qt::black;
            if (situacao == QLatin1String("Autorizado"))
                cor = QColor(0, 192, 0);
            else if (situacao == QLatin1String("Rejeitado"))
                cor = Qt::red;
            else if (situacao == QLatin1String("Validado"))
                cor = Qt::blue;
            lstItens->definirCorTexto(i, kColSituacao, cor);
            if (lstItens->progressoAgora()) prgLista->setValue(n + 2);
        },
        [this] {
            chkTodas->setVisible(true);
            prgLista->setVisible(false);
            // The total comes from the rows really in the list, padded to five digits: 42 shows as
            // 00042, and a longer number is not cut.
            panTotalNotas->setText(QString::number(lstItens->quantidade()).rightJustified(5, u'0'));
        });
    // These do not depend on the rows and run at once, without waiting for the filling to end.
    atualizarProximoNumero();
    panNFeSerie->setText(serieRegistro());
    ui::definirTag(panNFeSerie, lerNFe("IdSerie"));
}

// Overwrites whatever the user typed in the box. With no next number to offer, the box is emptied,
// and msGerar then refuses to go on until one is typed.
void frmNFeGerenciador::atualizarProximoNumero()
{
    const QString proximo = gfObterProximoNumeroNFe(serieRegistro());
    txtNota->setText(proximo.isEmpty() ? QString() : numeroSeisDigitos(proximo));
}

void frmNFeGerenciador::reconstruir()
{
    msMontarLista();
}

bool frmNFeGerenciador::msGravarregistro()
{
    registro::Registro r;
    return comum::mostrarResultado(gfGravarRegistroUnidadeNFe(r), this);
}

void frmNFeGerenciador::msSituacaoRegistro()
{
    lblAmbiente->clear();
    ui::definirTag(lblAmbiente, QString());
    registro::Registro r;
    // The qualified name is needed: inside the class the plain name finds this method, which takes
    // no arguments, and not the function of the namespace.
    const SituacaoRegistro s = nfegerenciador::msSituacaoRegistro(r);
    comum::mostrarResultado(s.copia, this);
    // Kept for msGerar, which passes it on for the emission caption of the builder window.
    tipoEmissao_ = s.tipoEmissao;
    // Without alterarBotoes the buttons keep their present state. Explorar, Configurar and Sair
    // are not in the list, so they stay usable even when the operations are disabled.
    if (s.alterarBotoes)
        for (QPushButton* b : {btnGerar, btnTransmitir, btnConsultarNFe, btnImprimir, btnCancelar, btnCancelarNFeTop,
                               btnControlar, btnInutilizar, btnConsultaServico})
            b->setEnabled(s.habilitar);
    // The correction letter button has its own switch but takes the same habilitar value, so it
    // can stay as it is while the others change.
    if (s.alterarCCe)
        btnCCe->setEnabled(s.habilitar);
    lblAmbiente->setText(s.ambiente);
    ui::definirTag(lblAmbiente, QStringLiteral("1"));
}

// Calls acao with the row index and the transaction of each ticked row, from top to bottom. True
// goes on to the next row and false ends the walk. The index is valid only while the list stands,
// so callers rebuild it after the walk and not inside acao.
void frmNFeGerenciador::percorrerMarcadas(const std::function<bool(int, long)>& acao)
{
    for (int i = 0; i < lstItens->quantidade(); ++i) {
        if (!lstItens->marcado(i))
            continue;
        // Skips the letter P and reads up to nine digits: P1234 gives 1234. Transactions must fit
        // in those nine digits.
        if (!acao(i, lstItens->chave(i).mid(1, 9).toLong()))
            return;
    }
}

// Opens a window that needs no parameters. When no window is created for the name, nothing happens
// and no message appears.
void frmNFeGerenciador::abrirPorNome(const char* nome)
{
    if (ui::Formulario* f = ui::criarJanela(QLatin1String(nome)))
        f->mostrarModal();
}

void frmNFeGerenciador::mostrarErro(const std::exception& e)
{
    // The pointer form of the cast gives null for other exceptions instead of throwing. A service
    // error brings its own description, while the text of the others is read as UTF-8.
    const auto* s = dynamic_cast<const sefaz::ErroServico*>(&e);
    erro(QStringLiteral("Erro número 0, Descrição: ") + (s ? s->descricao() : QString::fromUtf8(e.what())));
}

// The exit date is optional: when it is empty, the hour is not checked either. The number is
// always required and must be numeric, because msGerar converts it for its comparison.
bool frmNFeGerenciador::consistirGeracao()
{
    if (!txtDataSaida->vazia()) {
        if (!gfConsistirCampoData(txtDataSaida, lblDataSaida, giNivelExperiencia)
            || !gfConsistirDataRetroativa(txtDataSaida, lblDataSaida, giNivelExperiencia)
            || !gfConsistirCampoHora(txtHoraSaida, lblDataSaida, giNivelExperiencia))
            return false;
    }
    return gfConsistirCampoObrigatorio(txtNota, lblNota, giNivelExperiencia)
           && gfConsistirCampoNumerico(txtNota, lblNota, giNivelExperiencia);
}

// Generates the ticked invoices one by one: checks the fields, asks once for the whole run,
// compares the typed number with the next one, then settles a number for each row and opens the
// builder window with it.
void frmNFeGerenciador::msGerar()
{
    {
        // The inner block ends the busy cursor before the confirmation question appears.
        ui::CursorOcupado cursor;
        if (!consistirGeracao())
            return;
    }
    if (!perguntar(QStringLiteral("Confirma a geração e validação da NFe ?")))
        return;
    try {
        // Starts the run as successful. If it is found false at a later row, no further builder
        // window opens, although the walk still goes through the remaining rows.
        gbRetorno = true;
        // A typed number below the next one is refused before any row is touched: with 120 as the
        // next, 119 stops here while 120 and 121 go on. An empty answer converts to 0 and refuses
        // nothing.
        if (gfObterProximoNumeroNFe(serieRegistro()).toLongLong() > txtNota->text().toLongLong()) {
            erro(QStringLiteral("Número da próxima NF-e a ser emitida, deve ser maior que a última."));
            return;
        }
        bool fim = false;
        percorrerMarcadas([&](int i, long t) {
            // One authorised row among the ticked ones ends the whole run, not just its own turn;
            // rows already handled before it stay done.
            if (!gfObterChaveNFe(t).isEmpty() && lstItens->texto(i, kColSituacao) == QLatin1String("Autorizado")) {
                erro(QStringLiteral("NFe já está autorizada, não sendo possível nova geração do arquivo"));
                // Sets fim and returns false in one step: false stops the walk, and fim tells the
                // code after it that the run was broken off.
                return !(fim = true);
            }
            // An empty text means that the emission type needs no confirmation. Otherwise the
            // question comes up for each ticked row, and a no ends the run.
            const QString pergunta = perguntaContingencia(lerNFe("TipoEmissao").trimmed().toInt());
            if (!pergunta.isEmpty() && !perguntar(pergunta, ui::Icone::Informacao))
                return !(fim = true);
            // The call works on a copy of the box, and the copy is written back below. Any change
            // it makes to the number is therefore shown and becomes the starting point of the next
            // row.
            QString digitada = txtNota->text();
            const long numero = numeroParaGeracao(lstItens->texto(i, kColNumero), mfObterNumeroNFe(t),
                                                  gfObterProximoNumeroNFe(serieRegistro()), digitada);
            txtNota->setText(digitada);
            // The number goes out twice, in this global and as glParametro2 of the window, so the
            // two must stay equal.
            glNumeroNFe = numero;
            const QString ambiente = lerNFe("Ambiente");
            // Only the texts 1 and 2 are accepted; a missing value also ends the run here, before
            // any window opens.
            if (ambiente != QLatin1String("1") && ambiente != QLatin1String("2")) {
                erro(QStringLiteral("Erro no ambiente"));
                return !(fim = true);
            }
            if (!gbRetorno) return true;
            CaptionsGeracao c;
            c.saida = lstItens->texto(i, kColTipo) == QLatin1String("S");
            c.cliente = lstItens->texto(i, kColDestinatario).toUpper();
            c.serie = panNFeSerie->text();
            c.transacao = QString::number(t);
            // Without a date the hour is dropped as well, even if its box holds text, since
            // consistirGeracao checks the hour only together with a date.
            c.dataSaida = txtDataSaida->vazia() ? QString() : txtDataSaida->texto();
            c.horaSaida = txtDataSaida->vazia() ? QString() : txtHoraSaida->texto();
            c.tipoEmissao = tipoEmissao_;
            comum::abrirModal(QStringLiteral("frmNFeValidar310"),
                              {.glParametro1 = t,
                               .glParametro2 = numero,
                               .glParametro3 = ambiente.toLong(),
                               .gsParametro1 = lstItens->texto(i, kColDestinatario)},
                              [&](ui::Formulario& construtor) {
                                  preencherConstrutor(construtor, c);
                                  // These two are globals and are set again for each row, so that
                                  // a value left by earlier work is not carried into this invoice.
                                  glNFeFinalidade = 1;
                                  gsNFeReferenciada.clear();
                              });
            return true;
        });
        // A broken-off run skips the rebuild, so the list keeps its rows and ticks and the user
        // can correct the cause and repeat.
        if (fim) return;
        reconstruir();
    } catch (const std::exception& e) {
        mostrarErro(e);
    }
}

// Opens the transmission window for each ticked row that already has an access key. Rows without
// one have nothing to send and are passed over without a message.
void frmNFeGerenciador::msTransmitir()
{
    if (!perguntar(QStringLiteral("Confirma a transmissão da NFe ?")))
        return;
    try {
        ui::CursorOcupado cursor;
        gbRetorno = true;
        percorrerMarcadas([&](int i, long t) {
            QString serie, numero;
            mfObterSerieNumeroNFe(t, serie, numero);
            const QString chave = gfObterChaveNFe(t);
            // Returning true here skips just this row. Once gbRetorno is false, though, the same
            // test skips all the rows that follow.
            if (chave.isEmpty() || !gbRetorno)
                return true;
            frmNFeTransmitir& f = ui::formulario<frmNFeTransmitir>();
            f.panNFeSerie->setText(serie);
            f.panNFe->setText(numero);
            f.panTransacao->setText(QString::number(t));
            f.panCliente->setText(lstItens->texto(i, kColDestinatario).toUpper());
            f.panTotalTransacao->setText(lstItens->texto(i, kColTotal));
            f.panChave->setText(chave);
            // The right is handed on before the window is shown, so that it opens with the
            // manager's own permission.
            f.definirPermissao(permissao());
            f.mostrarModal();
            return true;
        });
        // Reads the list again once the last window has closed, so that the new situations appear.
        reconstruir();
    } catch (const std::exception& e) {
        mostrarErro(e);
    }
}

void frmNFeGerenciador::msConsultar()
{
    if (!perguntar(QStringLiteral("Deseja consultar a situação da NFe no SeFaz ?")))
        return;
    try {
        ui::CursorOcupado cursor;
        gbRetorno = true;
        percorrerMarcadas([&](int i, long t) {
            QString serie, numero;
            mfObterSerieNumeroNFe(t, serie, numero);
            const QString chave = gfObterChaveNFe(t);
            if (chave.isEmpty() || !gbRetorno) return true;
            // The key and the protocol travel as parameters, while the callback below fills only
            // captions and the permission.
            const comum::ParametrosJanela p{.glParametro1 = t,
                                            .gsParametro1 = chave,
                                            .gsParametro2 = gfObterDadoNotaFiscal(t, QStringLiteral("Protocolo"))};
            comum::abrirModal<frmNFeConsultarSefaz>(p, [&](frmNFeConsultarSefaz& f) {
                f.panNFeSerie->setText(serie);
                // The conversion drops leading zeros before padding to five: 000123 becomes 123
                // and then 00123. A number with more than five digits stays whole.
                f.panNFe->setText(QString::number(numero.toLongLong()).rightJustified(5, u'0'));
                f.panTransacao->setText(QString::number(t));
                f.lblDataEmissao->setText(lstItens->texto(i, kColEmissao));
                f.panCliente->setText(lstItens->texto(i, kColDestinatario).toUpper());
                f.lblCNPJ->setText(lstItens->texto(i, kColCnpjCpf));
                f.panTotalTransacao->setText(lstItens->texto(i, kColTotal));
                f.panChave->setText(chave);
                f.definirPermissao(permissao());
            });
            return true;
        });
        reconstruir();
    } catch (const std::exception& e) {
        mostrarErro(e);
    }
}

// Prints without asking first. It leaves the list and its ticks in place and refreshes only the
// next number.
void frmNFeGerenciador::msImprimir()
{
    try {
        gbRetorno = true;
        percorrerMarcadas([&](int i, long t) {
            const QString chave = gfObterChaveNFe(t);
            QString descricao;
            // The situation code is read afresh for the transaction and not taken from the list,
            // whose text may be older. descricao is only there to receive the second result.
            const long situacao = gfPegarSituacaoNotaFiscal(t, descricao);
            // Needs a key and situation 19 or 22 to 25: 21 and 26 are skipped without a message,
            // while 22 and 25 are printed.
            if (chave.isEmpty() || !(situacao == 19 || (situacao >= 22 && situacao <= 25))) return true;
            QString serie, numero;
            mfObterSerieNumeroNFe(t, serie, numero);
            const comum::ParametrosJanela p{.glParametro1 = t,
                                            .glParametro2 = lstItens->texto(i, kColNumero).toLong(),
                                            .glParametro3 = lerNFe("Ambiente").toLong(),
                                            .gsParametro1 = lstItens->texto(i, kColDestinatario)};
            comum::abrirModal<frmNFeIDanfe>(p, [&](frmNFeIDanfe& f) {
                const bool saida = lstItens->texto(i, kColTipo) == QLatin1String("S");
                f.panTipoTransacao->setText(saida ? QStringLiteral("Saída") : QStringLiteral("Entrada"));
                ui::definirTag(f.panTipoTransacao, saida ? QStringLiteral("S") : QStringLiteral("E"));
                f.panNFeSerie->setText(serie);
                f.panNFe->setText(numeroSeisDigitos(numero));
                f.lblDataEmissao->setText(lstItens->texto(i, kColEmissao));
                f.lblCNPJ->setText(lstItens->texto(i, kColCnpjCpf));
                f.panTotalTransacao->setText(lstItens->texto(i, kColTotal));
                f.panChave->setText(chave);
            });
            return true;
        });
        atualizarProximoNumero();
    } catch (const std::exception& e) {
        mostrarErro(e);
    }
}

// Serves both Cancelar buttons. It asks nothing itself; the window opened for each row takes over
// from here.
void frmNFeGerenciador::msCancelar()
{
    try {
        percorrerMarcadas([&](int, long t) {
            const QString chave = gfObterChaveNFe(t);
            QString descricao;
            // Narrower than the test in msImprimir: only situation 19 passes, so a row with 22 to
            // 25 can be printed but not cancelled here.
            if (chave.isEmpty() || gfPegarSituacaoNotaFiscal(t, descricao) != 19) return true;
            comum::abrirModal(QStringLiteral("frmNFeCancelarNFe"), {.glParametro1 = t, .gsParametro1 = chave});
            return true;
        });
        reconstruir();
    } catch (const std::exception& e) {
        mostrarErro(e);
    }
}

void frmNFeGerenciador::msControlar()
{
    percorrerMarcadas([&](int i, long t) {
        // A row without a number has no invoice data to correct, so it is passed over and the walk
        // goes on.
        if (lstItens->texto(i, kColNumero).isEmpty()) return true;
        comum::abrirModal(QStringLiteral("frmNFeControlar"), {.glParametro1 = t});
        return true;
    });
    // The control window can change or delete the invoice row, so the list and the next number are
    // both read again.
    reconstruir();
}

// Opens the correction letter window for the ticked rows. With a key, a row that is not authorised
// brings a warning and the window still opens. Without a key and without a number in the list, the
// walk ends unless the transaction has a number and is authorised. Without a key but with a
// number, the window opens directly.
void frmNFeGerenciador::msGerenciarCCe()
{
    ui::CursorOcupado cursor;
    percorrerMarcadas([&](int i, long t) {
        const QString chave = gfObterChaveNFe(t);
        const bool autorizado = lstItens->texto(i, kColSituacao) == QLatin1String("Autorizado");
        if (!chave.isEmpty()) {
            if (!autorizado)
                erro(QStringLiteral("NFe não está autorizada, não sendo possível a geração da CCe."));
        } else if (lstItens->texto(i, kColNumero).isEmpty()) {
            // The list may be older than the data, so the number is looked up again before the
            // invoice is declared not generated; 0 means that there is none.
            if (mfObterNumeroNFe(t) == 0) {
                ui::dialogos().mensagem(QStringLiteral("A Nota fiscal ainda não foi gerada."), ui::Botoes::Ok,
                                        ui::Icone::Nenhum, gsUsuario);
                // False drops the remaining ticked rows too, unlike the warning above, which lets
                // the walk go on.
                return false;
            }
            if (!autorizado) {
                ui::dialogos().mensagem(QStringLiteral("A Nota fiscal não esta autorizada."), ui::Botoes::Ok,
                                        ui::Icone::Nenhum, gsUsuario);
                return false;
            }
        }
        // The register lets the user transmit only for an authorised NF-e.
        comum::abrirModal(QStringLiteral("frmNFeCCe"),
                          {.glParametro1 = t,
                           .glParametro2 = mfObterNumeroNFe(t),
                           .gsParametro1 = chave,
                           .gsParametro2 = lstItens->texto(i, kColDestinatario).toUpper(),
                           .gsParametro3 = lstItens->texto(i, kColAutorizacao),
                           .gsParametro4 = autorizado ? QStringLiteral("1") : QStringLiteral("0")});
        // No rebuild follows this walk, so the list keeps its ticks and the situations it already
        // showed.
        return true;
    });
}
