/*
 * Edits the NF-e parameters of the current unit and the list of people authorised on its notes.
 * Loading fills a CamposParametrosNFe from the database, or from the registry when the unit has
 * none, and spreads it over the tabs; saving validates the tabs, gathers the widgets back into the
 * same structure and writes the registry, the folders and the database in that order. Environment
 * and emission type drive the web-service addresses, and changing the type also clears the
 * contingency data, so the loading order matters. The authorised people are saved one by one with
 * their own buttons, apart from the main save.
 */
#include "nfe_gerenciador/telas/frmNFeParamNFe.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "nfe/enderecos_ws.h"
#include "nfe_gerenciador/autorizados_nfe.h"
#include "nfe_gerenciador/parametros_nfe.h"
#include "nfe_gerenciador/registro_nfe.h"
#include "nfe_gerenciador/telas/frmNFeCertificado.h"
#include "platform/arquivos/caminhos.h"
#include "platform/registro/registro.h"
#include "platform/db/conexao.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace nfegerenciador;

namespace {

// These are tab positions, so the order must match the addTab calls in the constructor: kEmail is
// 2 because Email is the third tab added. Moving a tab means changing both places.
enum Aba { kWebServices = 0, kPastas, kEmail, kDanfe, kContingencia, kAutorizacoes };

// Finds a field's label by naming convention: the three-letter prefix is replaced by "lbl", so
// cmbSerie leads to lblSerie. Without such a label the field itself is returned, so the checks
// always get a widget to mark.
QWidget* rotuloDe(QWidget* campo)
{
    const QString nome = QStringLiteral("lbl") + campo->objectName().mid(3);
    QWidget* janela = campo->window();
    QWidget* r = janela->findChild<QWidget*>(nome);
    return r ? r : campo;
}

// Selects by the item's code, not its position: emission type 6 sits at index 3. A code that is
// not in the list leaves the combo with nothing selected.
void escolher(ui::Combo* c, int codigo)
{
    for (int i = 0; i < c->quantidade(); ++i)
        if (c->dadoItem(i) == codigo) {
            c->definirIndice(i);
            return;
        }
    c->definirIndice(-1);
}

// Returns -1 when nothing is selected, because 0 is a real code: in cmbDANFEDesconto it hides the
// column.
int codigoDe(const ui::Combo* c) { return c->indice() < 0 ? -1 : int(c->dadoSelecionado()); }

} // namespace

// Builds the top part, the six tabs and the buttons. The stored values come later, in aoCarregar.
frmNFeParamNFe::frmNFeParamNFe(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmNFeParamNFe"));
    definirFilhoMdi(false);
    setWindowTitle(QStringLiteral("Parametros da Nota Fiscal Eletrônica"));
    auto* l = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* versao = new QVBoxLayout;
    versao->addWidget(ui::rotulo("lblVersaoWS", QStringLiteral("Versão do WebServices"), this));
    lblVersao = ui::rotulo("lblVersao", QStringLiteral("3.10"), this);
    versao->addWidget(lblVersao);
    topo->addLayout(versao);
    fraAmbiente = ui::moldura("fraAmbiente", QStringLiteral("Ambiente"), this);
    optAmbiente = new ui::GrupoOpcoes(this);
    auto* producao = ui::criar<QRadioButton>("optAmbiente_1", fraAmbiente);
    producao->setText(QStringLiteral("Produção"));
    auto* homologacao = ui::criar<QRadioButton>("optAmbiente_0", fraAmbiente);
    homologacao->setText(QStringLiteral("Homologação (Testes)"));
    // The group's codes are 1 for production and 0 for testing, while the stored ambiente is 1 or
    // 2. aoCarregar and msGravar translate between them: stored 2 is option 0.
    optAmbiente->adicionar(1, producao);
    optAmbiente->adicionar(0, homologacao);
    ui::empilhar(producao);
    ui::empilhar(homologacao);
    topo->addWidget(fraAmbiente);
    fraTipoEmissao = ui::moldura("fraTipoEmissao", QStringLiteral("Tipo de Emissão da NFe"), this);
    cmbTipoEmissao = ui::empilhar(ui::lista("cmbTipoEmissao", fraTipoEmissao));
    auto* certificado = new QHBoxLayout;
    lblNumeroCertificado =
        ui::rotulo("lblNumeroCertificado", QStringLiteral("Número de série do certificado digital"), fraTipoEmissao);
    txtNumeroCertificado = ui::caixa("txtNumeroCertificado", fraTipoEmissao, 100);
    btnBuscarCertificado = ui::botao("btnBuscarCertificado", QStringLiteral("..."), fraTipoEmissao);
    certificado->addWidget(lblNumeroCertificado);
    certificado->addWidget(txtNumeroCertificado, 1);
    certificado->addWidget(btnBuscarCertificado);
    // The cast is unchecked and needs ui::moldura to give the frame a box layout.
    static_cast<QBoxLayout*>(fraTipoEmissao->layout())->addLayout(certificado);
    topo->addWidget(fraTipoEmissao, 1);
    l->addLayout(topo);
    lblChaveNFe = ui::rotulo("lblChaveNFe", textoChaveNFeDaUnidade(), this);
    lblChaveNFe->setWordWrap(true);
    l->addWidget(lblChaveNFe);

    tabConfig = ui::criar<ui::Abas>("tabConfig", this);
    tabConfig->addTab(montarWebServices(), QStringLiteral("WebServices"));
    tabConfig->addTab(montarPastas(), QStringLiteral("Pastas"));
    tabConfig->addTab(montarEmail(), QStringLiteral(" Email"));
    tabConfig->addTab(montarDanfe(), QStringLiteral("DANFE"));
    tabConfig->addTab(montarContingencia(), QStringLiteral("Contigência"));
    tabConfig->addTab(montarAutorizacoes(), QStringLiteral("Autorizações"));
    l->addWidget(tabConfig, 1);

    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSair);
    l->addLayout(botoes);

    // The connections come after the tabs because chkEmailAutomatico has to exist by now, and it
    // is not created directly in this constructor.
    connect(optAmbiente, &ui::GrupoOpcoes::clique, this, [this](int) { tratarAmbiente(); });
    connect(cmbTipoEmissao, &ui::Combo::clique, this, &frmNFeParamNFe::tratarTipoEmissao);
    connect(chkEmailAutomatico, &QCheckBox::clicked, this, &frmNFeParamNFe::tratarEmailAutomatico);
    connect(btnBuscarCertificado, &QPushButton::clicked, this,
            [this] { txtNumeroCertificado->setText(mfObterNumeroCertificado()); });
    connect(btnGravar, &QPushButton::clicked, this, &frmNFeParamNFe::msGravar);
    // recusar leaves its text in the footer, outside this window, so it is wiped before closing.
    connect(btnSair, &QPushButton::clicked, this, [this] {
        gfMostrarMensagemRodape(QString());
        descarregar();
    });
}

// Fills the combos with text and code pairs and leaves them unselected; aoCarregar picks the
// stored codes afterwards with escolher.
void frmNFeParamNFe::msMontarCombos()
{
    const auto encher = [](ui::Combo* c, const QList<QPair<QString, int>>& itens) {
        c->limpar();
        for (const auto& [texto, codigo] : itens) c->adicionarItem(texto, codigo);
    };
    // Holds back the combo's signals while it is filled. tratarTipoEmissao is connected to it and
    // would otherwise be able to run before the parameters are loaded; aoCarregar calls it itself
    // at the right moment.
    QSignalBlocker bloqueio(cmbTipoEmissao);
    encher(cmbTipoEmissao, {{QStringLiteral("1 - Normal"), 1},
                            {QStringLiteral("2 - Contingência FS - Formulário de Segurança"), 2},
                            {QStringLiteral("3 - Contingência SCAN - Ambiente Nacional"), 3},
                            {QStringLiteral("6 - Contingência SVC-AN - Sefaz Virtual Nacional"), 6},
                            {QStringLiteral("7 - Contingência SVC-RS - Sefaz Virtual Rio Grande do Sul "), 7}});
    cmbTipoEmissao->definirIndice(-1);
    encher(cmbComboTipoImpressao, {{QStringLiteral("1 - Retrato"), 1}, {QStringLiteral("2 - Paisagem"), 2}});
    encher(cmbDANFEDesconto, {{QStringLiteral("0 - Ocultar Coluna"), 0},
                              {QStringLiteral("1 - Exibe desconto em %"), 1},
                              {QStringLiteral("2 - Exibe desconto em R$."), 2}});
    encher(cmbDANFECanhoto,
           {{QStringLiteral("1 - Parte Superior/em cima"), 1}, {QStringLiteral("2 - Parte Inferior/embaixo"), 2}});
    encher(cmbFusoHorario, {{QStringLiteral("2 - Fernando de Noronha (UTC -02:00)"), 2},
                            {QStringLiteral("3 - Brasilia (UTC -03:00)"), 3},
                            {QStringLiteral("4 - Manaus (UTC -04:00)"), 4}});
    for (ui::Combo* c : {cmbComboTipoImpressao, cmbDANFEDesconto, cmbDANFECanhoto, cmbFusoHorario})
        c->definirIndice(-1);
}

namespace {

// The web-service address boxes and the addresses they show.
ui::Vinculos<EnderecosNFe> vinculosEnderecos(const frmNFeParamNFe& f)
{
    // One table serves both directions: mostrar writes the addresses to the boxes and ler reads
    // them back. A new address needs a line here to be shown and saved, and another in the copy
    // made by tratarAmbiente.
    ui::Vinculos<EnderecosNFe> v;
    v.ligar(f.txtNFeRecepcao, &EnderecosNFe::NfeRecepcao);
    v.ligar(f.txtNFeRetRecepcao, &EnderecosNFe::NfeRetRecepcao);
    v.ligar(f.txtNFeInutilizacao, &EnderecosNFe::NfeInutilizacao);
    v.ligar(f.txtNFeConsultaProtocolo, &EnderecosNFe::NfeConsultaProtocolo);
    v.ligar(f.txtNFeStatusServico, &EnderecosNFe::NfeStatusServico);
    v.ligar(f.txtNfeConsultaCadastro, &EnderecosNFe::NfeConsultaCadastro);
    v.ligar(f.txtNfeRecepcaoEvento, &EnderecosNFe::NfeRecepcaoEvento);
    v.ligar(f.txtNFeManifestacao, &EnderecosNFe::NFeManifestacao);
    v.ligar(f.txtNfeAutorizacao, &EnderecosNFe::NFeAutorizacao);
    v.ligar(f.txtNfeRetAutorizacao, &EnderecosNFe::NFeRetAutorizacao);
    v.ligar(f.txtNfeRecepcaoDPEC, &EnderecosNFe::NfeRecepcaoDPEC);
    v.ligar(f.txtNfeConsultaDPEC, &EnderecosNFe::NfeConsultaDPEC);
    v.ligar(f.txtNfeConsultaDest, &EnderecosNFe::NfeConsultaDest);
    v.ligar(f.txtNfeDownloadNF, &EnderecosNFe::NfeDownloadNF);
    v.ligar(f.txtURLConsultaNFe, &EnderecosNFe::URLConsultaNFe);
    return v;
}

} // namespace

void frmNFeParamNFe::mostrarEnderecos(const EnderecosNFe& e) { vinculosEnderecos(*this).mostrar(e); }

// Reads the boxes, not the addresses last looked up, so what the user typed over them is what gets
// saved.
EnderecosNFe frmNFeParamNFe::lerEnderecos() const
{
    EnderecosNFe e;
    vinculosEnderecos(*this).ler(e);
    return e;
}

// Looks up the addresses for the chosen environment and emission type and writes them to the
// boxes, replacing what was typed there. It runs on a click on the environment and from
// tratarTipoEmissao.
void frmNFeParamNFe::tratarAmbiente()
{
    try {
        EnderecosNFe e;
        // With no type selected the lookup gets 0, not the -1 that codigoDe would return.
        const int tipo = cmbTipoEmissao->indice() < 0 ? 0 : codigoDe(cmbTipoEmissao);
        // Adapter between two structures: mfObterEnderecosAmbiente expects a reader that returns
        // EnderecosNFe, while gfObterEnderecosWebService returns EnderecosWebService. The fields
        // are copied by name, so one left out here would reach the window empty.
        const LeitorEnderecos ler = [](const QString& bloco, const QString& ambiente) {
            const EnderecosWebService w = gfObterEnderecosWebService(bloco, ambiente);
            EnderecosNFe n;
            n.NfeRecepcao = w.NfeRecepcao;
            n.NfeRetRecepcao = w.NfeRetRecepcao;
            n.NfeInutilizacao = w.NfeInutilizacao;
            n.NfeConsultaProtocolo = w.NfeConsultaProtocolo;
            n.NfeStatusServico = w.NfeStatusServico;
            n.NfeConsultaCadastro = w.NfeConsultaCadastro;
            n.NfeRecepcaoEvento = w.NfeRecepcaoEvento;
            n.NFeAutorizacao = w.NFeAutorizacao;
            n.NFeRetAutorizacao = w.NFeRetAutorizacao;
            n.NfeRecepcaoDPEC = w.NfeRecepcaoDPEC;
            n.NfeConsultaDPEC = w.NfeConsultaDPEC;
            n.NfeConsultaDest = w.NfeConsultaDest;
            n.NfeDownloadNF = w.NfeDownloadNF;
            n.NFeManifestacao = w.NFeManifestacao;
            n.URLConsultaNFe = w.URLConsultaNFe;
            return n;
        };
        // With neither option marked this is false, so the lookup is done as for production.
        const bool homologacao = optAmbiente->marcado(0);
        const bool comEndereco = mfObterEnderecosAmbiente(homologacao, tipo, ler, e, unidade_);
        mostrarEnderecos(e);
        // An empty text means there is nothing to warn about, and the label is then hidden so that
        // it takes no room.
        const QString aviso = textoEnderecosAusentes(comEndereco, e, blocoEnderecos(unidade_.uf, tipo), homologacao);
        lblAvisoEnderecos->setText(aviso);
        lblAvisoEnderecos->setVisible(!aviso.isEmpty());
    } catch (const std::exception& e) {
        // Caught here because this runs from a signal, and Qt does not support exceptions passing
        // through its event loop. If the lookup itself throws, the boxes keep their previous
        // addresses.
        ui::dialogos().mensagem(QString::fromUtf8(e.what()), ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
    }
}

// A change of type makes the old contingency data meaningless, so it is cleared before the
// addresses are looked up. The contingency tab is closed for type 1, normal emission; with no type
// selected the code is -1 and the tab stays open.
void frmNFeParamNFe::tratarTipoEmissao()
{
    txtDataContigencia->definirTexto(QString());
    txtHoraContigencia->definirTexto(QString());
    txtJustificativa->clear();
    tabConfig->definirAbaHabilitada(kContingencia, codigoDe(cmbTipoEmissao) != 1);
    tratarAmbiente();
}

// Empties the mail and proxy boxes and goes back to the library as the way of sending.
void frmNFeParamNFe::msLimparEmail()
{
    for (QLineEdit* c : {txtProxyServidor, txtProxyPorta, txtProxyUsuario, txtProxySenha, txtEmailOrigem, txtSMTPServer,
                         txtServidorPorta, txtNomeUsuario, txtSenha})
        c->clear();
    chkSSL->setChecked(false);
    chkRequerAut->setChecked(false);
    optPadraoDLL->setChecked(true);
}

// Runs on the user's click. Unticking discards the mail settings on screen, so a save after that
// writes them empty; ticking again does not bring them back.
void frmNFeParamNFe::tratarEmailAutomatico()
{
    if (!chkEmailAutomatico->isChecked()) {
        msLimparEmail();
        tabConfig->definirAbaHabilitada(kEmail, false);
        tabConfig->definirAbaAtual(kWebServices);
    } else {
        tabConfig->definirAbaHabilitada(kEmail, true);
        tabConfig->definirAbaAtual(kEmail);
    }
}

// Loads the unit's parameters and spreads them over the tabs. The order counts: the environment is
// marked before the emission type is handled, since the address lookup reads it, and the
// contingency fields come after, since tratarTipoEmissao blanks them.
void frmNFeParamNFe::aoCarregar()
{
    gfCentralizarFormulario(this);
    msMontarCombos();
    CamposParametrosNFe c;
    const QStringList pastas = pastasMostradas();
    // QStringList::value gives an empty string past the end, so having fewer folders than labels
    // leaves the remaining labels blank.
    for (int i = 0; i < lblPastas.size(); ++i) lblPastas[i]->setText(pastas.value(i));
    const bool existia = msMontarParametros(c);
    bool importado = false;
    if (!existia) {
        registro::Registro r;
        // A filled CNPJ in the registry is the sign that there are settings to import; without it
        // the fields stay as msMontarParametros left them.
        importado = !r.ler(QStringLiteral("nfe"), QStringLiteral("CNPJ")).value_or(QString()).isEmpty();
        if (importado) msImportarRegistro(c, r);
    }
    // A stored value other than 1 or 2 marks nothing here, and mfConsistirParametros demands a
    // choice before saving.
    if (c.ambiente == 1)
        optAmbiente->marcar(1);
    else if (c.ambiente == 2)
        optAmbiente->marcar(0);
    txtNumeroCertificado->setText(c.numeroCertificado);
    escolher(cmbTipoEmissao, c.tipoEmissao);
    // Called directly so that the contingency tab and the addresses follow the type just selected.
    // The addresses it finds are provisional: unless the unit was imported, the stored ones
    // replace them a few lines below.
    tratarTipoEmissao();
    escolher(cmbComboTipoImpressao, c.formatoDanfe);
    chkTrace->setChecked(c.trace);
    chkEmailAutomatico->setChecked(c.emailAutomatico);
    // The settings store may hold another unit's addresses (another state's authority): a
    // unit imported from it keeps those the emission type just read for its own state.
    if (!importado) {
        mostrarEnderecos(c.enderecos);
        // The stored addresses are shown: nothing is missing.
        if (textoEnderecosAusentes(true, c.enderecos, {}, false).isEmpty()) lblAvisoEnderecos->setVisible(false);
    }
    txtLogo->setText(c.logo);
    txtLogoCCe->setText(c.logoCCe);
    if (c.padraoEnvio == 1)
        optPadraoZelk->setChecked(true);
    else if (c.padraoEnvio == 2)
        optPadraoDLL->setChecked(true);
    // The tab is set here because setChecked does not emit clicked, so tratarEmailAutomatico did
    // not run when the box was ticked above.
    tabConfig->definirAbaHabilitada(kEmail, c.emailAutomatico);
    // A unit taken from the store shows its NF-e mailbox even with the automatic mail off (its
    // proxy came empty then): the save writes the boxes back and would blank the mailbox.
    if (c.emailAutomatico || importado) {
        txtSMTPServer->setText(c.smtp);
        txtEmailOrigem->setText(c.emailOrigem);
        txtSenha->setText(c.senhaEmail);
        chkRequerAut->setChecked(c.autenticar);
        chkSSL->setChecked(c.ssl);
        txtServidorPorta->setText(c.portaSmtp);
        txtNomeUsuario->setText(c.usuario);
        txtProxyServidor->setText(c.proxyServidor);
        txtProxyPorta->setText(c.proxyPorta);
        txtProxyUsuario->setText(c.proxyUsuario);
        txtProxySenha->setText(c.proxySenha);
    } else {
        // msLimparEmail is not used here because it would also mark optPadraoDLL and override the
        // way of sending loaded above.
        for (QLineEdit* x : {txtProxyServidor, txtProxyPorta, txtProxyUsuario, txtProxySenha, txtEmailOrigem,
                             txtSMTPServer, txtServidorPorta, txtNomeUsuario, txtSenha})
            x->clear();
        chkSSL->setChecked(false);
        chkRequerAut->setChecked(false);
    }
    escolher(cmbDANFEDesconto, c.desconto);
    escolher(cmbDANFECanhoto, c.canhoto);
    txtTamanhoFonteDA->setText(c.tamanhoFonte);
    // An id of 0 means that no series is stored; the combo is then emptied.
    if (c.serieNFID > 0)
        gfCarregarComboRegistro(cmbSerie, findChild<QLabel*>(QStringLiteral("lblSerie")), QStringLiteral("SerieNF"),
                                QStringLiteral("SerieNFID"), QStringLiteral("Descricao"), c.serieNFID);
    else
        cmbSerie->limpar();
    chkAutTransportador->setChecked(c.autTransportador);
    chkAutVendedor->setChecked(c.autVendedor);
    // An invalid date is shown as an empty box, and msGravar turns the empty box back into an
    // invalid date.
    txtDataContigencia->definirTexto(
        c.contingenciaData.isValid() ? c.contingenciaData.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    txtHoraContigencia->definirTexto(c.contingenciaHora);
    txtJustificativa->setText(c.justificativa);
    escolher(cmbFusoHorario, c.fusoHorario);
    txtDataHorVeraoInicio->definirTexto(c.veraoInicio.isValid() ? c.veraoInicio.toString(QStringLiteral("dd/MM/yyyy"))
                                                                : QString());
    txtDataHorVeraoFinal->definirTexto(c.veraoFim.isValid() ? c.veraoFim.toString(QStringLiteral("dd/MM/yyyy"))
                                                            : QString());
    msMontarEstadoECasas(c);
    txtRetData->setText(c.retData);
    txtQtdeData->setText(c.qtdeData);
    txtRetHora->setText(c.retHora);
    txtQtdeHora->setText(c.qtdeHora);
    txtRetProt->setText(c.retProt);
    txtQtdeProt->setText(c.qtdeProt);
    txtQuantidadeCasasProduto->setText(c.casasQuantidade);
    txtUnitarioCasasProduto->setText(c.casasUnitario);
    tabConfig->definirAbaAtual(kWebServices);
    msLimparAutorizar();
    msMontarGridAutorizar();
}

// Shared way of refusing a field: beep, red label, footer message and focus. Experience level 1
// also gets a message box. It always returns false, so a check can end with "return recusar(...)".
// The label stays red until some code resets its style, and a null label is accepted.
bool frmNFeParamNFe::recusar(QWidget* foco, QWidget* rotulo, const QString& mensagem)
{
    QApplication::beep();
    if (rotulo) rotulo->setStyleSheet(QStringLiteral("color: red;"));
    gfMostrarMensagemRodape(mensagem);
    if (giNivelExperiencia == 1) ui::dialogos().mensagem(mensagem, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
    ui::focarSePuder(foco);
    return false;
}

// Stops at the first problem. Each group's tab is opened before its fields are checked, so that a
// refused field is on the visible page and can take the focus; when everything passes, the first
// tab is shown again.
bool frmNFeParamNFe::mfConsistirParametros()
{
    const int n = giNivelExperiencia;
    if (optAmbiente->indiceMarcado() < 0)
        return recusar(optAmbiente->opcao(0), fraAmbiente, QStringLiteral("Tipo de ambiente deve ser selecionado."));
    // Removes the red that an earlier refusal may have left on the frame.
    fraAmbiente->setStyleSheet(QString());
    if (!gfConsistirCampoLista(cmbTipoEmissao, fraTipoEmissao, n)) return false;
    tabConfig->definirAbaAtual(kWebServices);
    // These six addresses are required; the other boxes of the tab may stay empty.
    for (QLineEdit* c : {txtNFeStatusServico, txtNFeRecepcao, txtNFeRetRecepcao, txtNFeInutilizacao,
                         txtNFeConsultaProtocolo, txtNfeRecepcaoEvento})
        if (!gfConsistirCampoObrigatorio(c, rotuloDe(c), n)) return false;
    // The mail fields are checked only when automatic mail is on. The proxy boxes are not checked,
    // so they may be left blank.
    if (chkEmailAutomatico->isChecked()) {
        tabConfig->definirAbaAtual(kEmail);
        if (!optPadraoZelk->isChecked() && !optPadraoDLL->isChecked())
            return recusar(optPadraoZelk, fraPadraoEnvio,
                           QStringLiteral("Padrão de envio de email deve ser selecionado."));
        fraPadraoEnvio->setStyleSheet(QString());
        for (QLineEdit* c : {txtEmailOrigem, txtSMTPServer, txtServidorPorta, txtNomeUsuario, txtSenha})
            if (!gfConsistirCampoObrigatorio(c, rotuloDe(c), n)) return false;
    }
    tabConfig->definirAbaAtual(kDanfe);
    for (ui::Combo* c : {cmbComboTipoImpressao, cmbDANFEDesconto, cmbDANFECanhoto})
        if (!gfConsistirCampoLista(c, rotuloDe(c), n)) return false;
    for (QLineEdit* c : {txtQuantidadeCasasProduto, txtUnitarioCasasProduto})
        if (!gfConsistirCampoObrigatorio(c, rotuloDe(c), n) || !gfConsistirCampoNumericoOpcional(c, rotuloDe(c), n))
            return false;
    // 10 passes and 11 is refused. toInt gives 0 for text that is not a number, which is why the
    // numeric check comes first.
    if (txtUnitarioCasasProduto->text().trimmed().toInt() > 10)
        return recusar(txtUnitarioCasasProduto, rotuloDe(txtUnitarioCasasProduto),
                       QStringLiteral("Valor unitário não pode ter mais de 10 casas decimais."));
    // The order matters for the summer-time dates: each one is checked alone before
    // gfConsistirPeriodo compares them as a period.
    if (!gfConsistirCampoObrigatorio(txtTamanhoFonteDA, rotuloDe(txtTamanhoFonteDA), n)
        || !gfConsistirCampoNumerico(txtTamanhoFonteDA, rotuloDe(txtTamanhoFonteDA), n)
        || !gfConsistirCampoLista(cmbSerie, rotuloDe(cmbSerie), n)
        || !gfConsistirCampoLista(cmbFusoHorario, rotuloDe(cmbFusoHorario), n)
        || !gfConsistirCampoData(txtDataHorVeraoInicio, rotuloDe(txtDataHorVeraoInicio), n)
        || !gfConsistirCampoData(txtDataHorVeraoFinal, rotuloDe(txtDataHorVeraoFinal), n)
        || !gfConsistirPeriodo(txtDataHorVeraoInicio, txtDataHorVeraoFinal, rotuloDe(txtDataHorVeraoInicio),
                               rotuloDe(txtDataHorVeraoFinal), n))
        return false;
    for (QLineEdit* c : {txtRetData, txtQtdeData, txtRetHora, txtQtdeHora, txtRetProt, txtQtdeProt})
        if (!gfConsistirCampoObrigatorio(c, rotuloDe(c), n) || !gfConsistirCampoNumerico(c, rotuloDe(c), n))
            return false;
    const int tipo = codigoDe(cmbTipoEmissao);
    if (tipo == 3) {
        // The combo's code is the SerieNFID, as msGravar uses it, so this 22 is compared with a
        // record id and not with a series number.
        if (codigoDe(cmbSerie) != 22) {
            ui::dialogos().mensagem(QStringLiteral(
                                        "Para o ambiente em contigência nacional a serie de ser entre 900 a 999"),
                                    ui::Botoes::Ok, ui::Icone::Exclamacao, gsUsuario);
            return false;
        }
        // Just a reminder: after it is closed the checks go on.
        ui::dialogos().mensagem(QStringLiteral(
                                    "Atenção:\nAntes de transmitir uma NFe, verifique se o Ambiente Nacional esta "
                                    "ativado junto a sefaz."),
                                ui::Botoes::Ok, ui::Icone::Exclamacao, gsUsuario);
    }
    // Every type other than normal emission needs the contingency date and time. Both boxes share
    // one label, so a refusal of either marks the same text.
    if (tipo != 1) {
        tabConfig->definirAbaAtual(kContingencia);
        QWidget* rotulo = findChild<QLabel*>(QStringLiteral("lblDataContigencia"));
        if (!gfConsistirCampoData(txtDataContigencia, rotulo, n) || !gfConsistirCampoHora(txtHoraContigencia, rotulo, n))
            return false;
    }
    tabConfig->definirAbaAtual(kWebServices);
    return true;
}

// Validates, confirms, gathers the widgets and writes to three places in turn. A refusal by the
// registry step ends the save before the folders and the database are touched; a folder failure
// ends it after the registry was written but before the database.
void frmNFeParamNFe::msGravar()
{
    if (!mfConsistirParametros()) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação do registro ?"))) return;
    ui::CursorOcupado cursor;
    gfMostrarMensagemRodape(QString());
    CamposParametrosNFe c;
    // The reverse of the mapping in aoCarregar: option 0, testing, is stored as 2 and production
    // as 1.
    c.ambiente = optAmbiente->marcado(0) ? 2 : 1;
    c.numeroCertificado = txtNumeroCertificado->text().trimmed();
    c.tipoEmissao = codigoDe(cmbTipoEmissao);
    c.formatoDanfe = codigoDe(cmbComboTipoImpressao);
    c.trace = chkTrace->isChecked();
    c.emailAutomatico = chkEmailAutomatico->isChecked();
    c.enderecos = lerEnderecos();
    c.logo = txtLogo->text().trimmed();
    c.logoCCe = txtLogoCCe->text().trimmed();
    // When automatic mail is off neither option has to be marked, and 2 is then stored.
    c.padraoEnvio = optPadraoZelk->isChecked() ? 1 : 2;
    c.smtp = txtSMTPServer->text();
    c.emailOrigem = txtEmailOrigem->text();
    c.senhaEmail = txtSenha->text();
    c.usuario = txtNomeUsuario->text();
    c.portaSmtp = txtServidorPorta->text();
    c.autenticar = chkRequerAut->isChecked();
    c.ssl = chkSSL->isChecked();
    c.proxyServidor = txtProxyServidor->text();
    c.proxyPorta = txtProxyPorta->text();
    c.proxyUsuario = txtProxyUsuario->text();
    c.proxySenha = txtProxySenha->text();
    c.desconto = codigoDe(cmbDANFEDesconto);
    c.canhoto = codigoDe(cmbDANFECanhoto);
    c.tamanhoFonte = txtTamanhoFonteDA->text();
    // No selection gives -1, stored as 0, the value that aoCarregar takes as no series.
    c.serieNFID = codigoDe(cmbSerie) > 0 ? codigoDe(cmbSerie) : 0;
    c.autTransportador = chkAutTransportador->isChecked();
    c.autVendedor = chkAutVendedor->isChecked();
    // An empty box does not parse and gives an invalid QDate, which stands for no date; the
    // summer-time dates below work the same way.
    c.contingenciaData = QDate::fromString(txtDataContigencia->texto(), QStringLiteral("dd/MM/yyyy"));
    c.contingenciaHora = txtHoraContigencia->vazia() ? QString() : txtHoraContigencia->texto();
    c.justificativa = txtJustificativa->text();
    c.fusoHorario = codigoDe(cmbFusoHorario);
    c.veraoInicio = QDate::fromString(txtDataHorVeraoInicio->texto(), QStringLiteral("dd/MM/yyyy"));
    c.veraoFim = QDate::fromString(txtDataHorVeraoFinal->texto(), QStringLiteral("dd/MM/yyyy"));
    c.retData = txtRetData->text();
    c.qtdeData = txtQtdeData->text();
    c.retHora = txtRetHora->text();
    c.qtdeHora = txtQtdeHora->text();
    c.retProt = txtRetProt->text();
    c.qtdeProt = txtQtdeProt->text();
    c.casasQuantidade = txtQuantidadeCasasProduto->text();
    c.casasUnitario = txtUnitarioCasasProduto->text();
    QString serie;
    {
        // The structure holds the series id, but the registry record is built with the series
        // text, so it is fetched here. An id without a row gives an empty text. The block closes
        // the recordset before the writes begin.
        db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT Serie FROM SerieNF WHERE SerieNFID = ?"),
                                                {qlonglong(c.serieNFID)});
        serie = rs.eof() ? QString() : rs.campo(0).toString();
    }
    registro::Registro r;
    if (!comum::mostrarResultado(gfGravarRegistroParametrosNFe(paraRegistro(c, unidade_, serie), r), this)) return;
    // Returns the folder that could not be created; an empty text means success.
    const QString pasta = msPastaSistema();
    if (!pasta.isEmpty()) {
        ui::dialogos().mensagem(QStringLiteral("Não foi possível criar a pasta ") + pasta + u'.', ui::Botoes::Ok,
                                ui::Icone::Critico, gsUsuario);
        return;
    }
    comum::mostrarResultado(msAlterarParametros(c), this);
}

// Switches labels and mask between CPF (type 1, 11 digits) and CNPJ (14 digits). The digits are
// taken out before the mask changes and put back afterwards, so what was typed goes through the
// new mask.
void frmNFeParamNFe::escolherTipoPessoa(int tipo)
{
    const QString digitos = txtCNPJ->textoSemMascara();
    if (tipo == 1) {
        lblCNPJ->setText(QStringLiteral("C.P.F."));
        lblRazao->setText(QStringLiteral("Nome"));
        txtCNPJ->definirMascara(QStringLiteral("###.###.###-##"));
    } else {
        lblCNPJ->setText(QStringLiteral("C.N.P.J."));
        lblRazao->setText(QStringLiteral("Razão"));
        txtCNPJ->definirMascara(QStringLiteral("##.###.###/####-##"));
    }
    txtCNPJ->definirTexto(digitos);
}

// Gets the boxes ready for a new person, with CNPJ as the starting type. editado_ at 0 means that
// saving inserts instead of updating, and with no row chosen there is nothing to delete.
void frmNFeParamNFe::msLimparAutorizar()
{
    optTipoPessoa->marcar(2);
    txtCNPJ->definirTexto(QString());
    txtNome->clear();
    editado_ = 0;
    btnExcluirAutorizar->setEnabled(false);
}

// Rebuilds the list under a fixed heading row. Column 0 holds the record id at width 0, out of the
// user's sight, and escolherLinhaAutorizar reads it back from there.
void frmNFeParamNFe::msMontarGridAutorizar()
{
    grdAutorizar->limpar();
    grdAutorizar->definirColunas(4);
    grdAutorizar->definirLinhas(1);
    grdAutorizar->definirLinhasFixas(1);
    const char* titulos[] = {"", "Tipo", "Número", "Nome / Razão Social"};
    const int larguras[] = {0, 900, 2000, 5300};
    for (int c = 0; c < 4; ++c) {
        grdAutorizar->definirTextoMatriz(0, c, QString::fromUtf8(titulos[c]));
        grdAutorizar->definirLarguraColuna(c, larguras[c]);
    }
    grdAutorizar->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The cells are also the source for editing: escolherLinhaAutorizar compares the type text
    // with "CNPJ", strips the number's punctuation and trims the space put before the name. A
    // change of format here has to be matched there.
    for (const Autorizado& a : mfListarAutorizados())
        grdAutorizar->adicionarLinha(QString::number(a.id) + u'\t'
                                     + (a.tipoPessoa == 1 ? QStringLiteral("CPF") : QStringLiteral("CNPJ")) + u'\t'
                                     + gfFormatarCpfCnpj(a.cpfCnpj, a.tipoPessoa) + u'\t' + u' ' + a.nome.toUpper());
}

// Brings a row into the boxes for editing. Row 0 is the heading, and a row whose id is empty or
// not a number converts to 0, so both are ignored.
void frmNFeParamNFe::escolherLinhaAutorizar(int linha)
{
    if (linha < 1 || grdAutorizar->textoMatriz(linha, 0).toLong() <= 0) return;
    editado_ = grdAutorizar->textoMatriz(linha, 0).toLong();
    optTipoPessoa->marcar(grdAutorizar->textoMatriz(linha, 1) == QLatin1String("CNPJ") ? 2 : 1);
    QString digitos;
    // Keeps just the digits, so that 123.456.789-01 becomes 12345678901 and the box's mask adds
    // its own punctuation.
    for (const QChar c : grdAutorizar->textoMatriz(linha, 2))
        if (c.isDigit()) digitos += c;
    txtCNPJ->definirTexto(digitos);
    txtNome->setText(grdAutorizar->textoMatriz(linha, 3).trimmed().toUpper());
    btnExcluirAutorizar->setEnabled(true);
}

// Inserts or updates the person in the boxes, depending on editado_. The rule check comes before
// the duplicate check, so the database is not searched for a number already refused.
void frmNFeParamNFe::msGravarAutorizar()
{
    ui::CursorOcupado cursor;
    const int tipo = optTipoPessoa->indiceMarcado();
    const QString digitos = txtCNPJ->textoSemMascara().trimmed();
    const QString erro = mfConsistirAutorizar(tipo, digitos, txtNome->text());
    if (!erro.isEmpty()) {
        recusar(txtCNPJ, lblCNPJ, erro);
        return;
    }
    // editado_ goes along so that the search knows which record is being edited; it is 0 for a new
    // person.
    if (mfVerificarDuplicidadeAutorizar(digitos, editado_)) {
        recusar(txtCNPJ, lblCNPJ, lblCNPJ->text() + QStringLiteral(" já existe no banco de dados central."));
        return;
    }
    lblCNPJ->setStyleSheet(QString());
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    Autorizado a{editado_, tipo, digitos, txtNome->text()};
    bool ok = false;
    // The two paths report differently: the update returns a boolean, the insert a number where 0
    // means failure. The insert also receives the carrier and seller boxes as they stand on
    // screen, saved or not.
    if (editado_ != 0)
        ok = msAlterarAutorizar(a);
    else
        ok = msInserirAutorizar(a, chkAutTransportador->isChecked(), chkAutVendedor->isChecked()) != 0;
    if (!ok) gfMostrarMensagemRodape(QStringLiteral("Erro na gravação do registro."));
    // The list and the boxes are reset whether or not the write worked, so after an error the
    // person has to be picked or typed again.
    msMontarGridAutorizar();
    msLimparAutorizar();
    txtCNPJ->setFocus();
}

// The delete button is enabled by picking a row and disabled by msLimparAutorizar, so editado_
// holds the id of the picked row here.
void frmNFeParamNFe::msExcluirAutorizar()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    // The namespace is needed: inside the class the plain name finds this method, which takes no
    // argument, and hides the function that deletes the record.
    nfegerenciador::msExcluirAutorizar(editado_);
    msMontarGridAutorizar();
    msLimparAutorizar();
    txtCNPJ->setFocus();
}
