// The NF-e parameters window's tabs: web services, folders, e-mail, DANFE, contingency and
// the parties authorised to download the NF-e.
#include "nfe_gerenciador/telas/frmNFeParamNFe.h"

#include "common/telas/combos.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"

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

namespace {

// Appends a label and a text box as the last row of the form, so the order of the calls is the
// order on screen. The label's object name comes from the box's name by dropping its first three
// characters: "txtProxyPorta" gives "lblProxyPorta". The name must therefore start with a
// three-letter prefix, and two boxes that differ only in that prefix would get labels with the
// same name.
QLineEdit* caixaRotulada(QFormLayout* f, const char* nome, const QString& rotulo, QWidget* pai, int tamanho = 0)
{
    QLineEdit* c = ui::caixa(nome, pai, tamanho);
    // The joined name is a temporary that lives until the end of this statement, so the pointer
    // from constData() is good for this call only and must not be kept in a variable.
    auto* r = ui::rotulo((QByteArray("lbl") + QByteArray(nome).mid(3)).constData(), rotulo, pai);
    f->addRow(r, c);
    return c;
}

// Password counterpart of caixaRotulada, with the same label naming: "txtSenha" gives "lblSenha".
// It takes no size argument, so no limit is set from here.
QLineEdit* caixaSenhaRotulada(QFormLayout* f, const char* nome, const QString& rotulo, QWidget* pai)
{
    QLineEdit* c = ui::caixaSenha(nome, pai);
    f->addRow(ui::rotulo((QByteArray("lbl") + QByteArray(nome).mid(3)).constData(), rotulo, pai), c);
    return c;
}

// Creates a masked box and names it by hand, because the constructor takes only the mask and the
// parent. The caller adds it to a layout.
ui::CaixaMascara* mascara(const char* nome, const QString& m, QWidget* pai)
{
    auto* c = new ui::CaixaMascara(m, pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

// Selects the item whose stored code equals codigo, whatever its position. The first match wins if
// a code is repeated.
void escolherCodigoParam(ui::Combo* c, int codigo)
{
    for (int i = 0; i < c->quantidade(); ++i)
        if (c->dadoItem(i) == codigo) {
            c->definirIndice(i);
            return;
        }
    // An unknown code clears the selection instead of leaving the previous item, so the combo
    // never shows a value that was not asked for.
    c->definirIndice(-1);
}

// Returns -1 when nothing is selected, the counterpart of escolherCodigoParam, which clears the
// selection for a code it cannot find. Item codes should stay at zero or above, or -1 becomes
// ambiguous, and must fit an int because of the cast.
int codigoDaListaParam(const ui::Combo* c) { return c->indice() < 0 ? -1 : int(c->dadoSelecionado()); }

} // namespace

// Builds the address page as a notice above an inner pair of tabs. The boxes start empty, and
// nothing here checks what is typed into them.
QWidget* frmNFeParamNFe::montarWebServices()
{
    // The form is the parent from the start, so the page has an owner even before the caller
    // places it in a tab.
    auto* pagina = new QWidget(this);
    auto* l = new QVBoxLayout(pagina);
    auto* interno = ui::criar<ui::Abas>("tabWebServices", pagina);
    // Being a child of the inner tabs does not make this a tab; the addTab calls further down do
    // that and fix the order.
    auto* p1 = new QWidget(interno);
    auto* f1 = new QFormLayout(p1);
    txtNfeRecepcaoEvento = caixaRotulada(f1, "txtNfeRecepcaoEvento", QStringLiteral("NfeRecepcaoEvento"), p1, 200);
    txtNFeStatusServico = caixaRotulada(f1, "txtNFeStatusServico", QStringLiteral("NfeStatusServico"), p1, 200);
    txtNFeRecepcao = caixaRotulada(f1, "txtNFeRecepcao", QStringLiteral("NfeRecepcao"), p1, 200);
    txtNFeRetRecepcao = caixaRotulada(f1, "txtNFeRetRecepcao", QStringLiteral("NfeRetRecepcao"), p1, 200);
    txtNFeInutilizacao = caixaRotulada(f1, "txtNFeInutilizacao", QStringLiteral("NfeInutilizacao"), p1, 200);
    txtNFeConsultaProtocolo =
        caixaRotulada(f1, "txtNFeConsultaProtocolo", QStringLiteral("NfeConsultaProtocolo"), p1, 200);
    txtNfeRecepcaoDPEC = caixaRotulada(f1, "txtNfeRecepcaoDPEC", QStringLiteral("NfeRecepcaoDPEC"), p1, 200);
    txtNfeConsultaDPEC = caixaRotulada(f1, "txtNfeConsultaDPEC", QStringLiteral("NfeConsultaDPEC"), p1, 200);
    txtNfeAutorizacao = caixaRotulada(f1, "txtNfeAutorizacao", QStringLiteral("NFeAutorizacao"), p1, 200);
    txtNfeConsultaCadastro =
        caixaRotulada(f1, "txtNfeConsultaCadastro", QStringLiteral("NfeConsultaCadastro"), p1, 200);
    txtNfeRetAutorizacao = caixaRotulada(f1, "txtNfeRetAutorizacao", QStringLiteral("NFeRetAutorizacao"), p1, 200);
    auto* p2 = new QWidget(interno);
    auto* f2 = new QFormLayout(p2);
    txtURLConsultaNFe = caixaRotulada(f2, "txtURLConsultaNFe", QStringLiteral("URLConsultaNFe"), p2, 200);
    txtNFeManifestacao = caixaRotulada(f2, "txtNFeManifestacao", QStringLiteral("NFeManifestacao"), p2, 200);
    txtNfeDownloadNF = caixaRotulada(f2, "txtNfeDownloadNF", QStringLiteral("NfeDownloadNF"), p2, 200);
    txtNfeConsultaDest = caixaRotulada(f2, "txtNfeConsultaDest", QStringLiteral("NfeConsultaDest"), p2, 200);
    interno->addTab(p1, QStringLiteral("WebService I"));
    interno->addTab(p2, QStringLiteral("WebService II"));
    lblAvisoEnderecos = ui::rotulo("lblAvisoEnderecos", {}, pagina);
    lblAvisoEnderecos->setWordWrap(true);
    lblAvisoEnderecos->setStyleSheet(QStringLiteral("color: red;"));
    // Hidden explicitly, so that showing the page does not bring up an empty red line. Code that
    // sets a text here must also make the label visible.
    lblAvisoEnderecos->setVisible(false);
    l->addWidget(lblAvisoEnderecos);
    l->addWidget(interno);
    return pagina;
}

// Adds the labels to lblPastas in creation order, so position 0 is lblPasta0 and position 6 is
// lblPasta6. They start without text, and code that fills them by index must keep to that range.
QWidget* frmNFeParamNFe::montarPastas()
{
    auto* pagina = new QWidget(this);
    auto* l = new QVBoxLayout(pagina);
    for (int i = 0; i < 7; ++i) {
        QLabel* r = ui::rotulo(QByteArray("lblPasta" + QByteArray::number(i)).constData(), {}, pagina);
        // A plain label's text can't be selected; this lets the user mark and copy it with the
        // mouse while it stays read-only.
        r->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lblPastas << r;
        l->addWidget(r);
    }
    // Takes up the spare height, so the labels stay together at the top instead of spreading over
    // the page.
    l->addStretch();
    return pagina;
}

// Puts the proxy frame on the left and the e-mail frame on the right. Only the latter has a
// stretch factor, so it gets the extra width when the window grows.
QWidget* frmNFeParamNFe::montarEmail()
{
    auto* pagina = new QWidget(this);
    auto* l = new QHBoxLayout(pagina);
    auto* proxy = ui::moldura("fraProxy", QStringLiteral("Servidor Proxy"), pagina);
    auto* fp = new QFormLayout;
    txtProxyServidor = caixaRotulada(fp, "txtProxyServidor", QStringLiteral("Servidor"), proxy, 50);
    txtProxyPorta = caixaRotulada(fp, "txtProxyPorta", QStringLiteral("Porta"), proxy, 5);
    txtProxyUsuario = caixaRotulada(fp, "txtProxyUsuario", QStringLiteral("Usuário"), proxy, 200);
    txtProxySenha = caixaSenhaRotulada(fp, "txtProxySenha", QStringLiteral("Senha"), proxy);
    // The cast is unchecked and relies on ui::moldura giving its frame a box layout; a frame with
    // a form or grid layout must not go through it. The inner layout has no parent until addLayout
    // hands it to the frame's layout. The same pattern is used for the other frames.
    static_cast<QBoxLayout*>(proxy->layout())->addLayout(fp);
    l->addWidget(proxy);
    auto* email = ui::moldura("fraEmail", QStringLiteral("Email padrão de envio da NFe"), pagina);
    auto* fe = new QFormLayout;
    txtEmailOrigem = caixaRotulada(fe, "txtEmailOrigem", QStringLiteral("Endereço de E-mail"), email, 150);
    txtSMTPServer = caixaRotulada(fe, "txtSMTPServer", QStringLiteral("Servidor SMTP"), email, 100);
    txtServidorPorta = caixaRotulada(fe, "txtServidorPorta", QStringLiteral("Porta SMTP"), email, 5);
    chkSSL = ui::marca("chkSSL", QStringLiteral("Este servidor requer uma conexão de segurança (SSL)"), email);
    // Adding a lone widget makes it span both columns; the check box carries its own text and
    // needs no label.
    fe->addRow(chkSSL);
    chkRequerAut = ui::marca("chkRequerAut", QStringLiteral("Servidor requer autenticação"), email);
    fe->addRow(chkRequerAut);
    txtNomeUsuario = caixaRotulada(fe, "txtNomeUsuario", QStringLiteral("Nome do Usuário"), email, 200);
    txtSenha = caixaSenhaRotulada(fe, "txtSenha", QStringLiteral("Senha"), email);
    static_cast<QBoxLayout*>(email->layout())->addLayout(fe);
    fraPadraoEnvio = ui::moldura("fraPadraoEnvio", QStringLiteral("Padrão de Envio"), email);
    // Both options are children of fraPadraoEnvio, which is what makes them exclusive. Neither is
    // checked here, so until something sets one, both can be off.
    optPadraoZelk = ui::empilhar(ui::criar<QRadioButton>("optPadraoZelk", fraPadraoEnvio));
    optPadraoZelk->setText(QStringLiteral("P-1A"));
    optPadraoDLL = ui::empilhar(ui::criar<QRadioButton>("optPadraoDLL", fraPadraoEnvio));
    optPadraoDLL->setText(QStringLiteral("P-2D"));
    ui::empilhar(fraPadraoEnvio);
    l->addWidget(email, 1);
    return pagina;
}

// Lays the frames out on a two-column grid. The left column holds logo, series, return format and
// regional data in rows 0 to 3; the right holds details, printing and the defaults button. It also
// wires the handlers for the series list, the logo picker and the defaults.
QWidget* frmNFeParamNFe::montarDanfe()
{
    auto* pagina = new QWidget(this);
    auto* g = new QGridLayout(pagina);
    auto* logo = ui::moldura("fraLogotipo", QStringLiteral("Logotipo"), pagina);
    auto* fl = new QFormLayout;
    txtLogoCCe = caixaRotulada(fl, "txtLogoCCe", QStringLiteral("CCe"), logo, 255);
    // The box and its button share one form field through this row, which is why the label is made
    // by hand instead of with caixaRotulada. The stretch on the box keeps the button narrow.
    auto* linhaLogo = new QHBoxLayout;
    txtLogo = ui::caixa("txtLogo", logo, 255);
    btnBuscarLocalLogotipo = ui::botao("btnBuscarLocalLogotipo", QStringLiteral("..."), logo);
    linhaLogo->addWidget(txtLogo, 1);
    linhaLogo->addWidget(btnBuscarLocalLogotipo);
    fl->addRow(ui::rotulo("lblLogo", QStringLiteral("DANFE"), logo), linhaLogo);
    static_cast<QBoxLayout*>(logo->layout())->addLayout(fl);
    g->addWidget(logo, 0, 0);
    auto* detalhes = ui::moldura("fraDetalhes", QStringLiteral("Detalhes"), pagina);
    chkTrace = ui::empilhar(ui::marca("chkTrace", QStringLiteral("Ativar Trace"), detalhes));
    chkEmailAutomatico =
        ui::empilhar(ui::marca("chkEmailAutomatico",
                               QStringLiteral("Enviar email da NFe automaticamente após consultar."), detalhes));
    g->addWidget(detalhes, 0, 1);
    auto* serie = ui::moldura("fraSerie", QStringLiteral("Serie da NFe a ser Utilizada"), pagina);
    auto* fs = new QFormLayout;
    // Created without items: the handler for abrindoLista, further down, fills it each time the
    // list is about to open.
    cmbSerie = ui::lista("cmbSerie", serie);
    fs->addRow(ui::rotulo("lblSerie", QStringLiteral("Série da NFe"), serie), cmbSerie);
    static_cast<QBoxLayout*>(serie->layout())->addLayout(fs);
    g->addWidget(serie, 1, 0);
    auto* impressao = ui::moldura("fraImpressao", QStringLiteral(" Impressão (Formato)"), pagina);
    auto* fi = new QFormLayout;
    cmbDANFECanhoto = ui::lista("cmbDANFECanhoto", impressao);
    fi->addRow(ui::rotulo("lblDANFECanhoto", QStringLiteral("Impressão Canhoto"), impressao), cmbDANFECanhoto);
    txtTamanhoFonteDA =
        caixaRotulada(fi, "txtTamanhoFonteDA", QStringLiteral("Tamanho da Fonte em Dados Adicionais"), impressao, 2);
    // The same default is written by the btnPadrao handler, so the two must be changed together.
    txtTamanhoFonteDA->setToolTip(QStringLiteral("Padrão 8"));
    cmbDANFEDesconto = ui::lista("cmbDANFEDesconto", impressao);
    fi->addRow(ui::rotulo("lblDANFEDesconto", QStringLiteral("Campo de Desconto"), impressao), cmbDANFEDesconto);
    cmbComboTipoImpressao = ui::lista("cmbComboTipoImpressao", impressao);
    fi->addRow(ui::rotulo("lblComboTipoImpressao", QStringLiteral("Orientação de Impressão"), impressao),
               cmbComboTipoImpressao);
    txtQuantidadeCasasProduto =
        caixaRotulada(fi, "txtQuantidadeCasasProduto", QStringLiteral("Casas decimais da quantidade"), impressao, 2);
    txtUnitarioCasasProduto =
        caixaRotulada(fi, "txtUnitarioCasasProduto", QStringLiteral("Casas decimais do valor unitário"), impressao, 2);
    static_cast<QBoxLayout*>(impressao->layout())->addLayout(fi);
    // Starts at row 1, column 1 and spans two rows, standing beside both the series and the return
    // format frames. Row 3 of that column stays free for the button.
    g->addWidget(impressao, 1, 1, 2, 1);
    auto* retorno = ui::moldura("fraRetorno", QStringLiteral("Formato de Retorno da SEFAZ"), pagina);
    auto* gr = new QGridLayout;
    // Builds one row: label in column 0, ret box in column 1, qtde box in column 2. The last two
    // parameters are references to member pointers, so the call itself assigns the fields. The
    // label is named after the ret box alone, "txtRetData" giving "lblRetData".
    const auto par = [&](int linha, const char* ret, const char* qtde, const QString& rotulo, QLineEdit*& a,
                         QLineEdit*& b) {
        gr->addWidget(ui::rotulo((QByteArray("lbl") + QByteArray(ret).mid(3)).constData(), rotulo, retorno), linha, 0);
        a = ui::caixa(ret, retorno, 3);
        b = ui::caixa(qtde, retorno, 3);
        gr->addWidget(a, linha, 1);
        gr->addWidget(b, linha, 2);
    };
    // Names and members must be given in the same order. The pointers share one type, so the
    // compiler would accept a swapped pair and the values would land in each other's boxes.
    par(0, "txtRetData", "txtQtdeData", QStringLiteral("Data Autorização"), txtRetData, txtQtdeData);
    par(1, "txtRetHora", "txtQtdeHora", QStringLiteral("Hora Autorização:"), txtRetHora, txtQtdeHora);
    par(2, "txtRetProt", "txtQtdeProt", QStringLiteral("Protocolo Autorização"), txtRetProt, txtQtdeProt);
    static_cast<QBoxLayout*>(retorno->layout())->addLayout(gr);
    g->addWidget(retorno, 2, 0);
    auto* regionais = ui::moldura("fraRegionais", QStringLiteral("Dados Regionais"), pagina);
    auto* fr = new QFormLayout;
    cmbFusoHorario = ui::lista("cmbFusoHorario", regionais);
    fr->addRow(ui::rotulo("lblFusoHorario", QStringLiteral("Fuso Horário"), regionais), cmbFusoHorario);
    txtDataHorVeraoInicio = mascara("txtDataHorVeraoInicio", QStringLiteral("##/##/####"), regionais);
    fr->addRow(ui::rotulo("lblDataHorVeraoInicio", QStringLiteral("Inicio"), regionais), txtDataHorVeraoInicio);
    txtDataHorVeraoFinal = mascara("txtDataHorVeraoFinal", QStringLiteral("##/##/####"), regionais);
    fr->addRow(ui::rotulo("lblDataHorVeraoFinal", QStringLiteral("Término"), regionais), txtDataHorVeraoFinal);
    static_cast<QBoxLayout*>(regionais->layout())->addLayout(fr);
    g->addWidget(regionais, 3, 0);
    btnPadrao = ui::botao("btnPadrao", QStringLiteral("Configuração Padrão"), pagina);
    g->addWidget(btnPadrao, 3, 1, Qt::AlignRight | Qt::AlignBottom);

    // Refills the series each time the list opens, so it shows the current ones. The selected code
    // is read before the refill, since the item positions may differ afterwards.
    connect(cmbSerie, &ui::Combo::abrindoLista, this, [this] {
        const long atual = codigoDaListaParam(cmbSerie);
        // The label has no member of its own and is found by object name, so this text must match
        // the name given where it was created; otherwise findChild returns null.
        gfMontarComboSerieNF(cmbSerie, findChild<QLabel*>(QStringLiteral("lblSerie")), 55);
        // With series 2 selected, 2 is selected again after the refill, or nothing if the new list
        // lacks it. With no selection the saved value is -1, and the combo stays as the refill
        // left it.
        if (atual > 0) escolherCodigoParam(cmbSerie, int(atual));
    });
    connect(btnBuscarLocalLogotipo, &QPushButton::clicked, this, [this] {
        const QString arquivo =
            ui::dialogos().escolherArquivoAbrir(QStringLiteral("Logotipo da DANFE"), arquivos::pastaPrograma(),
                                                QStringLiteral("Logotipo da DANFE (*.bmp *.jpg *.gif)"));
        // An empty name means the dialog was cancelled, and the present path is kept. Only the
        // path is stored in the box; the image is neither opened nor copied here.
        if (!arquivo.isEmpty()) txtLogo->setText(arquivo);
    });
    // Changes only what the controls show; nothing is saved by this handler. It also resets
    // cmbTipoEmissao, which is created outside this page and must exist before the button can be
    // clicked. Series, logos, return formats and summer time dates are left alone.
    connect(btnPadrao, &QPushButton::clicked, this, [this] {
        // These four go by position, so the default is whichever item was added first. Reordering
        // a combo's items changes its default.
        cmbTipoEmissao->definirIndice(0);
        cmbComboTipoImpressao->definirIndice(0);
        cmbDANFEDesconto->definirIndice(0);
        cmbDANFECanhoto->definirIndice(0);
        // Chosen by stored code, unlike the combos above, so the order of the items doesn't
        // matter. If no item has code 3, the selection is cleared.
        escolherCodigoParam(cmbFusoHorario, 3);
        txtQuantidadeCasasProduto->setText(QStringLiteral("0"));
        txtUnitarioCasasProduto->setText(QStringLiteral("10"));
        txtTamanhoFonteDA->setText(QStringLiteral("8"));
    });
    return pagina;
}

// Stacks the justification frame over one line holding the date and time of entry, with the spare
// height left at the bottom.
QWidget* frmNFeParamNFe::montarContingencia()
{
    auto* pagina = new QWidget(this);
    auto* l = new QVBoxLayout(pagina);
    auto* justificativa = ui::moldura("fraJustificativa", QStringLiteral("Justificativa"), pagina);
    txtJustificativa = ui::empilhar(ui::caixa("txtJustificativa", justificativa, 255));
    l->addWidget(justificativa);
    auto* linha = new QHBoxLayout;
    linha->addWidget(ui::rotulo("lblDataContigencia", QStringLiteral("Data e Hora da Entrada em contigência"), pagina));
    txtDataContigencia = mascara("txtDataContigencia", QStringLiteral("##/##/####"), pagina);
    // Kept apart from the date, with hours and minutes only. Code that needs a full timestamp has
    // to join the two boxes and supply the seconds.
    txtHoraContigencia = mascara("txtHoraContigencia", QStringLiteral("##:##"), pagina);
    linha->addWidget(txtDataContigencia);
    linha->addWidget(txtHoraContigencia);
    linha->addStretch();
    l->addLayout(linha);
    l->addStretch();
    return pagina;
}

// Builds the page in two parts: check boxes for the fixed parties, and entry fields with a grid
// for the others. The signals are connected at the end, once every widget they use exists.
QWidget* frmNFeParamNFe::montarAutorizacoes()
{
    auto* pagina = new QWidget(this);
    auto* l = new QVBoxLayout(pagina);
    QLabel* aviso =
        ui::rotulo("lblAutorizacoes",
                   QStringLiteral("As pessoas informadas neste módulo, serão automaticamente inseridas no XML de "
                                  "todas as notas fiscais (NFe) geradas e transmitidas e poderão fazer o downloads "
                                  "(baixar) no portal da SEFAZ."),
                   pagina);
    // Without wrapping, the label would need the whole sentence on one line and force the window
    // to be very wide.
    aviso->setWordWrap(true);
    l->addWidget(aviso);
    auto* fixas = ui::moldura("fraFixas", QStringLiteral("Pessoas (Fisicas/Juridicas) Fixas Autorizadas"), pagina);
    chkAutTransportador = ui::empilhar(ui::marca("chkAutTransportador", QStringLiteral("Transportador"), fixas));
    chkAutVendedor = ui::empilhar(ui::marca("chkAutVendedor", QStringLiteral("Vendedor/Comprador"), fixas));
    l->addWidget(fixas);
    auto* aleatorias =
        ui::moldura("fraAleatorias",
                    QStringLiteral("Pessoas (Fisicas/Juridicas) Aleatórias (Exemplo: Contador, Escritorio de "
                                   "Contabilidade, etc)"),
                    pagina);
    auto* linha = new QHBoxLayout;
    auto* pessoa = ui::moldura("fraPessoa", QStringLiteral("Pessoa"), aleatorias);
    // Only groups the two buttons and goes into no layout, so the form is its parent. The buttons
    // themselves belong to the pessoa frame.
    optTipoPessoa = new ui::GrupoOpcoes(this);
    auto* juridica = ui::empilhar(ui::criar<QRadioButton>("optTipoPessoa_2", pessoa));
    juridica->setText(QStringLiteral("Jurídica"));
    auto* fisica = ui::empilhar(ui::criar<QRadioButton>("optTipoPessoa_1", pessoa));
    fisica->setText(QStringLiteral("Física"));
    // The first argument is the code the group knows the button by, not its place on screen:
    // Jurídica is shown first but has 2. Neither option is selected here, so the initial choice
    // has to be made elsewhere.
    optTipoPessoa->adicionar(2, juridica);
    optTipoPessoa->adicionar(1, fisica);
    linha->addWidget(pessoa);
    auto* identificacao = ui::moldura("fraIdentificacao", QStringLiteral("Identificação"), aleatorias);
    auto* fi = new QFormLayout;
    lblCNPJ = ui::rotulo("lblCNPJ", QStringLiteral("C.N.P.J."), identificacao);
    // Starts with the company mask, 2 + 3 + 3 + 4 + 2 = 14 digits, to match the label above. A CPF
    // has 11 digits, so a natural person needs another mask and label.
    txtCNPJ = mascara("txtCNPJ", QStringLiteral("##.###.###/####-##"), identificacao);
    fi->addRow(lblCNPJ, txtCNPJ);
    lblRazao = ui::rotulo("lblRazao", QStringLiteral("Razão"), identificacao);
    txtNome = ui::caixa("txtNome", identificacao, 150);
    fi->addRow(lblRazao, txtNome);
    static_cast<QBoxLayout*>(identificacao->layout())->addLayout(fi);
    linha->addWidget(identificacao, 1);
    auto* botoes = new QVBoxLayout;
    btnGravarAutorizar = ui::botao("btnGravarAutorizar", QStringLiteral("Gravar"), aleatorias);
    btnExcluirAutorizar = ui::botao("btnExcluirAutorizar", QStringLiteral("Excluir"), aleatorias);
    btnLimpaAutorizar = ui::botao("btnLimpaAutorizar", QStringLiteral("Limpar"), aleatorias);
    botoes->addWidget(btnGravarAutorizar);
    botoes->addWidget(btnExcluirAutorizar);
    botoes->addWidget(btnLimpaAutorizar);
    linha->addLayout(botoes);
    // Everything in the entry row was created as a child of its own frame, so attaching the row
    // here only settles positions.
    static_cast<QBoxLayout*>(aleatorias->layout())->addLayout(linha);
    grdAutorizar = ui::criar<ui::Grade>("grdAutorizar", aleatorias);
    ui::empilhar(grdAutorizar);
    l->addWidget(aleatorias, 1);

    connect(optTipoPessoa, &ui::GrupoOpcoes::clique, this, &frmNFeParamNFe::escolherTipoPessoa);
    connect(btnGravarAutorizar, &QPushButton::clicked, this, &frmNFeParamNFe::msGravarAutorizar);
    connect(btnExcluirAutorizar, &QPushButton::clicked, this, &frmNFeParamNFe::msExcluirAutorizar);
    // The lambda adds what msLimparAutorizar is not relied on to do: the cursor goes back to the
    // document box, ready for the next person.
    connect(btnLimpaAutorizar, &QPushButton::clicked, this, [this] {
        msLimparAutorizar();
        txtCNPJ->setFocus();
    });
    // The grid's signal gives the row below the header; the matrix counts the header row.
    connect(grdAutorizar, &ui::Grade::celulaClicadaDupla, this,
            [this](int linhaTabela, int) { escolherLinhaAutorizar(linhaTabela + grdAutorizar->linhasFixas()); });
    // Pressing Enter in either box acts as the Gravar button. The cast is needed because the
    // braced list must have a single element type, and the masked box has its own class.
    for (QLineEdit* c : {static_cast<QLineEdit*>(txtCNPJ), txtNome})
        connect(c, &QLineEdit::returnPressed, this, [this] {
            // Going through the button, not calling msGravarAutorizar directly, keeps its state in
            // force: while it is disabled, Enter saves nothing.
            if (btnGravarAutorizar->isEnabled()) btnGravarAutorizar->click();
        });
    return pagina;
}
