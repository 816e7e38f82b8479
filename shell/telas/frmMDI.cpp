/*
 * Builds the main window and keeps its menus, toolbar, unit combo and status bar in step with the
 * session. The constructor only creates widgets, with the menus and buttons taken from the tables
 * in menus::. carregar() then needs an open connection and the session globals, because it queries
 * the database, fills the combo and applies the rules before showing the window. Visibility
 * follows from company activities and invoice style, while enabling combines what is available
 * with what the program asked for. Clicks leave here by name through gfExecutarMenu and
 * gfExecutarBotaoBarra, and closing the window ends the program through msEncerrar().
 */
#include "shell/telas/frmMDI.h"

#include "common/direitos_tela.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "common/relogio.h"
#include "common/rodape.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/aparencia.h"
#include "platform/ui/combo.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/formulario.h"
#include "shell/acesso.h"
#include "shell/configuracao.h"
#include "shell/telas/frmExper.h"
#include "shell/inicializacao.h"
#include "platform/ui/janelas.h"
#include "shell/menus.h"
#include "platform/report/imagem.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

// Becomes null by itself when the window is destroyed, so existente() then returns null instead of
// a dangling pointer.
QPointer<frmMDI> gPrincipal;

// Returns a reference so that the setter can assign through it. The function-local static is built
// on first use, so the callback may be installed before any window exists.
std::function<void(long)>& marcacaoNovaVersao()
{
    static std::function<void(long)> f;
    return f;
}

// msTrocarUnidade() recognises the configuration window by this exact title, so a change to that
// window's title has to be made here too.
const char* const kCaptionConfiguracaoUnidade = "Configuração dos Dados da Empresa (Unidade Operacional)";

// The letter that opens each top menu with Alt, one letter per menu; the text
// of the caption stays as it is.
QString legendaComAtalho(const QString& nome, const QString& legenda)
{
    static const QHash<QString, QChar> letras = {
        {QStringLiteral("mnuCadastros"), QLatin1Char('C')},
        {QStringLiteral("mnuMovimentos"), QLatin1Char('M')},
        {QStringLiteral("mnuPesquisas"), QLatin1Char('P')},
        {QStringLiteral("mnuFinanceiro"), QLatin1Char('F')},
        {QStringLiteral("mnuCRM"), QLatin1Char('R')},
        {QStringLiteral("mnuRelatorios"), QLatin1Char('t')},
        {QStringLiteral("mnuFerramentas"), QLatin1Char('e')},
        {QStringLiteral("mnuAjuda"), QLatin1Char('A')},
    };
    const auto letra = letras.constFind(nome);
    // The search is case-sensitive and takes the first match. A menu with no letter in the table,
    // or a caption that lacks its letter, gives -1 and keeps its caption unchanged.
    const int i = letra == letras.constEnd() ? -1 : int(legenda.indexOf(*letra));
    if (i < 0)
        return legenda;
    // Qt underlines the character after the ampersand: with the letter 't', a caption "Relatórios"
    // has i = 4 and becomes "Rela&tórios".
    return legenda.left(i) + QLatin1Char('&') + legenda.mid(i);
}

// giTipoEmpresaID is read as a set of decimal digits, one per activity: 13 means activities 1 and
// 3, so '1' and '3' are found and '2' is not.
bool temAtividade(char digito) { return QString::number(giTipoEmpresaID).contains(QLatin1Char(digito)); }

// Swallows errors from closing, because both callers go on to end the program and a failed close
// must not stop them.
void fecharConexao()
{
    if (goConexao) {
        try {
            goConexao->fechar();
        } catch (...) {
        }
    }
}

} // namespace

frmMDI::frmMDI(QWidget* pai) : QMainWindow(pai)
{
    setObjectName("frmMDI");
    setWindowTitle(QStringLiteral("Telvarin"));
    areaMdi = new QMdiArea(this);
    areaMdi->setObjectName("areaMdi");
    setCentralWidget(areaMdi);
    montarMenus();
    montarBarra();
    montarRodape();
    // The clock is created stopped; carregar() starts it, so a window that was only constructed
    // never ticks.
    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    Timer2->setInterval(60000);
    connect(Timer2, &QTimer::timeout, this, &frmMDI::msAtualizarRelogio);
    resize(1024, 700);
}

frmMDI::~frmMDI()
{
    // The pointer is still set at this point, since the base-class destructors that clear it run
    // after this body. A window that is not the main one leaves the registrations of the other
    // alone.
    if (gPrincipal == this) {
        ui::definirServicos(nullptr);
        ui::definirAreaMdi(nullptr);
    }
}

frmMDI& frmMDI::instancia()
{
    if (!gPrincipal) {
        // The pointer is set before carregar() runs, so a call to instancia() made during the load
        // gets this same window rather than building a second one.
        gPrincipal = new frmMDI();
        gPrincipal->setAttribute(Qt::WA_DeleteOnClose, false);
        gPrincipal->carregar();
    }
    return *gPrincipal;
}

frmMDI* frmMDI::existente() { return gPrincipal.data(); }

void frmMDI::definirMarcacaoNovaVersao(std::function<void(long)> pfMarcar)
{
    marcacaoNovaVersao() = std::move(pfMarcar);
}

// --- construction ---

const char* frmMDI::iconeBotao(const QString& chave)
{
    // Standard freedesktop icon names, so any installed theme supplies them.
    static const QHash<QString, const char*> icones = {
        {QStringLiteral("btnCliente"), "system-users"},
        {QStringLiteral("btnItem"), "package-x-generic"},
        {QStringLiteral("btnServico"), "applications-utilities"},
        {QStringLiteral("btnVenda"), "document-new"},
        {QStringLiteral("btnPrestacao"), "document-properties"},
        {QStringLiteral("btnVendaPrestacao"), "emblem-documents"},
        {QStringLiteral("btnOS"), "preferences-system"},
        {QStringLiteral("btnPedidoVenda"), "edit-paste"},
        {QStringLiteral("btnPedidoPrestacao"), "appointment-new"},
        {QStringLiteral("btnPedidoVendaPrestacao"), "edit-paste"},
        {QStringLiteral("btnOrcamentoVenda"), "accessories-calculator"},
        {QStringLiteral("btnOrcamentoPrestacao"), "accessories-text-editor"},
        {QStringLiteral("btnOrcamentoVendaPrestacao"), "accessories-calculator"},
        {QStringLiteral("btnEntrada"), "emblem-downloads"},
        {QStringLiteral("btnPedidoCompra"), "document-send"},
        {QStringLiteral("btnCrm"), "address-book-new"},
        {QStringLiteral("btnMenuMovel"), "window-new"},
    };
    // An unknown key gives an empty string and not a null pointer, so the caller can convert the
    // result without a test.
    return icones.value(chave, "");
}

void frmMDI::montarMenus()
{
    // Before each entry the stack is cut to nivel - 1 menus, so its last element is the parent.
    // With menus of levels 1 and 2 open, another level 2 entry removes one and lands in the level
    // 1 menu. This needs a table in depth-first order, levels counted from 1, and items and
    // separators only from level 2 down.
    QList<QMenu*> pilha; // the open menu of each level
    for (const menus::EntradaMenu& e : menus::entradas()) {
        const QString nome = QString::fromUtf8(e.nome);
        const int nivel = e.nivel;
        while (pilha.size() >= nivel)
            pilha.removeLast();
        QAction* acao = nullptr;
        if (e.acao == menus::Acao::Submenu) {
            QMenu* m = nivel == 1 ? menuBar()->addMenu(legendaComAtalho(nome, QString::fromUtf8(e.legenda)))
                                  : pilha.last()->addMenu(QString::fromUtf8(e.legenda));
            m->setObjectName(nome);
            // Storing the menu's own action lets a submenu be shown or hidden through menus_ like
            // a plain item.
            acao = m->menuAction();
            pilha.append(m);
        } else if (e.acao == menus::Acao::Separador) {
            acao = pilha.last()->addSeparator();
        } else {
            acao = pilha.last()->addAction(QString::fromUtf8(e.legenda));
            // The name is captured by value because the loop variable is gone by the time the user
            // clicks.
            connect(acao, &QAction::triggered, this, [nome] { gfExecutarMenu(nome); });
        }
        acao->setObjectName(nome);
        // insert() replaces an earlier action of the same name, so a name must be unique in the
        // table for its action to stay reachable.
        menus_.insert(nome, acao);
    }
}

void frmMDI::montarBarra()
{
    Toolbar1 = addToolBar("Toolbar1");
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setMovable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const menus::BotaoBarra& b : menus::botoesBarra()) {
        QAction* a = nullptr;
        if (b.separador) {
            a = Toolbar1->addSeparator();
        } else {
            const QString chave = QString::fromLatin1(b.chave);
            a = Toolbar1->addAction(ui::iconeTema(QString::fromLatin1(frmMDI::iconeBotao(chave))), QString::fromUtf8(b.dica));
            a->setToolTip(QString::fromUtf8(b.dica));
            connect(a, &QAction::triggered, this, [chave] { gfExecutarBotaoBarra(chave); });
        }
        // A separator without a key is named after its number, for example btnSeparador5 for
        // number 5.
        a->setObjectName(*b.chave ? QString::fromLatin1(b.chave) : QStringLiteral("btnSeparador%1").arg(b.numero));
        // Button numbers start at 1 and the arrays at 0, so the table may use only numbers 1 to
        // 24.
        botoes_[size_t(b.numero - 1)] = a;
        // Each button starts as wanted; until habilitarBotao() says otherwise, only availability
        // decides whether it is enabled.
        botaoPedido_[size_t(b.numero - 1)] = true;
    }
    // An empty widget that expands takes up the free width and pushes the unit combo to the far
    // end of the toolbar.
    auto* espaco = new QWidget(Toolbar1);
    espaco->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Toolbar1->addWidget(espaco);

    fraUnidade = new QFrame(Toolbar1);
    fraUnidade->setObjectName("fraUnidade");
    auto* l = new QHBoxLayout(fraUnidade);
    l->setContentsMargins(4, 0, 4, 0);
    l->addWidget(new QLabel("Unidade Operacional", fraUnidade));
    cmbUnidade = new ui::Combo(fraUnidade, false);
    cmbUnidade->setObjectName("cmbUnidade");
    cmbUnidade->setToolTip("Unidade Operacional atual");
    cmbUnidade->setMinimumContentsLength(40);
    l->addWidget(cmbUnidade);
    Toolbar1->addWidget(fraUnidade);
    connect(cmbUnidade, &ui::Combo::clique, this, &frmMDI::msTrocarUnidade);
}

void frmMDI::montarRodape()
{
    QStatusBar* barra = statusBar();
    barra->setObjectName("barStatus");
    for (size_t i = 0; i < paineis_.size(); ++i) {
        paineis_[i] = new QLabel(barra);
        paineis_[i]->setObjectName(QStringLiteral("barStatusPainel%1").arg(i + 1));
        paineis_[i]->setFrameShape(QFrame::Panel);
        paineis_[i]->setFrameShadow(QFrame::Sunken);
        // Only the first panel has a stretch factor, so it takes the spare width and the other
        // three stay as wide as their text. Permanent widgets are not covered by temporary status
        // messages.
        barra->addPermanentWidget(paineis_[i], i == 0 ? 1 : 0);
    }
    paineis_[0]->setText(" ");
    paineis_[1]->setToolTip(" Tipo de Atividade ");
    paineis_[2]->setToolTip(" Usuário logado ");
}

// --- load ---

bool frmMDI::mfVerificarConfiguracao()
{
    db::Recordset rs = goConexao->consultar("SELECT ApresentarTipoEmpresaID FROM Configuracao");
    // An empty table counts as false; testing eof() first avoids reading a field when there is no
    // row.
    const bool v = !rs.eof() && rs["ApresentarTipoEmpresaID"].toBool();
    rs.fechar();
    return v;
}

bool frmMDI::mfVerificarExperiencia()
{
    db::Recordset rs = goConexao->consultar("SELECT ApresentarConfiguracaoNivelExp FROM PessoaUsuario WHERE PessoaID = ?",
                                            {QVariant::fromValue<qlonglong>(glUsuarioID)});
    const bool v = !rs.eof() && rs["ApresentarConfiguracaoNivelExp"].toBool();
    rs.fechar();
    return v;
}

bool frmMDI::mfConsistirFrenteCaixa() { return gfConsistirFrenteCaixa(); }

void frmMDI::carregar()
{
    // Set again here for a window that was constructed directly and loaded without instancia().
    // The services and the MDI area are registered before the first form is opened below.
    gPrincipal = this;
    ui::definirServicos(this);
    ui::definirAreaMdi(areaMdi);
    Timer2->start();

    glTelaID = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // The first-start window needs all three: the flag in Configuracao, a user of group 1 and a
    // registered frmConfi.
    if (mfVerificarConfiguracao() && glGrupoUsuarioID == 1 && ui::janelaRegistrada("frmConfi")) {
        gbRetorno = true;
        if (ui::Formulario* f = ui::criarJanela("frmConfi"))
            f->mostrarModal();
    }

    gfMontarComboUnidadeFixa(*cmbUnidade);
    // A negative index means that no unit could be selected. unidadeAtual() reads its answer from
    // this combo, so the load ends the program here instead of going on.
    if (cmbUnidade->indice() < 0) {
        ui::dialogos().mensagem("Erro na carga das Unidades Operacionais. Contacte o Administrador do Vantorel " + gsTituloSistema + ".",
                                ui::Botoes::Ok, ui::Icone::Informacao, "Acesso ao Sistema");
        fecharConexao();
        gfEncerrarPrograma(0);
    }

    if (mfVerificarExperiencia())
        ui::formulario<frmExper>().mostrarModal();

    aplicarRegrasVisibilidade();

    atualizarPainelData();
    paineis_[2]->setText(" " + gsUsuario + " ");
    paineis_[1]->setText(textoAtividades());

    long versao = 0;
    gfVerificarVersaoBD(versao);
    // The title bar names the program the clerk started, then the product and its version.
    setWindowTitle("Telvarin - Vantorel " + gsTituloSistema + " - Versão " + gfTextoVersao(versao));
    // Relies on the menu table having an entry called mnuSobre, since value() gives null for an
    // unknown name.
    menus_.value("mnuSobre")->setText("Sobre o Vantorel " + gsTituloSistema);

    // Override cursors form a stack. The loop empties it, so cursors pushed by windows opened
    // during the load go away along with the one set above.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    gfMostrarMensagemRodape(QString());

    // Administrator entries get their wish recorded first, because atualizarDisponibilidade() is
    // what turns the recorded wishes into enabled or disabled actions.
    for (const menus::EntradaMenu& e : menus::entradas())
        if (e.uso == menus::Uso::Administrador)
            menuPedido_.insert(QString::fromUtf8(e.nome), glGrupoUsuarioID == klGrupoAdministrador);
    atualizarDisponibilidade();

    showMaximized();

    gfVerificarProcessamentoDiario();
    msCarregarImagemFundo();

    // Zero-padded month and day compare as text in calendar order, both ends included: "12/25"
    // lies inside the range and "01/02" sorts below "12/20". The working date decides, not the
    // computer's clock.
    const QString mesDia = gdtDataTrabalho.toString("MM/dd");
    if (mesDia >= "12/20" && mesDia <= "12/31")
        if (ui::Formulario* f = ui::criarJanela("frmNatal"))
            f->mostrar();

    if (gbNovaVersao) {
        gfExecutarMenu("mnuVersao");
        // The callback is optional; with none installed the window still opens but nothing is
        // marked.
        if (marcacaoNovaVersao())
            marcacaoNovaVersao()(glUsuarioID);
    }
}

QString frmMDI::textoAtividades() const
{
    // Each name is added with a leading space and a trailing comma. For activities 1 and 3 the
    // text is " Indústria, Serviço,", and chop(1) drops the final comma so that the last one left
    // stands between two names. With no known activity the result is empty.
    QString texto;
    if (temAtividade('1'))
        texto += " Indústria,";
    if (temAtividade('2'))
        texto += " Comércio,";
    if (temAtividade('3'))
        texto += " Serviço,";
    if (temAtividade('4'))
        texto += " Venda Balcão,";
    if (texto.isEmpty())
        return QString();
    texto.chop(1);
    texto = gfSubstituirUltimaVirgula(texto).trimmed();
    return " " + texto + " ";
}

void frmMDI::aplicarRegrasVisibilidade()
{
    // Read once and used for both tables. An entry shows only if its activities and its invoice
    // style both allow it; separators follow the same rule through their own table rows.
    const bool unificada = gfPegarNotaFiscalUnificada();
    auto visivel = [&](const menus::Atividades& atividades, menus::Nota nota) {
        return menus::atividadesPresentes(atividades, giTipoEmpresaID) && menus::notaPresente(nota, unificada);
    };
    for (const menus::EntradaMenu& e : menus::entradas())
        if (QAction* a = menus_.value(QString::fromUtf8(e.nome)))
            a->setVisible(visivel(e.atividades, e.nota));
    for (const menus::BotaoBarra& b : menus::botoesBarra())
        botoes_[size_t(b.numero - 1)]->setVisible(visivel(b.atividades, b.nota));
}

void frmMDI::atualizarPainelData()
{
    // The date is the working date while the time comes from the clock, so the two can belong to
    // different days.
    paineis_[3]->setText(" " + gdtDataTrabalho.toString("dd/MM/yyyy") + " - " + gfAgora().toString("hh:mm") + " ");
    paineis_[3]->setToolTip(" " + gfDataPorExtensoSemana(gdtDataTrabalho) + " ");
}

void frmMDI::atualizarDisponibilidade()
{
    // Recomputed from scratch on each call: an action is enabled only if it is available and
    // wanted, so a wish cannot switch on an unavailable entry. A name with no recorded wish counts
    // as wanted.
    for (auto it = menus_.constBegin(); it != menus_.constEnd(); ++it) {
        const menus::EntradaMenu* e = menus::procurarEntrada(it.key());
        // Submenus and separators are skipped, so a wish stored for one of them changes nothing.
        if (!e || e->acao == menus::Acao::Submenu || e->acao == menus::Acao::Separador)
            continue;
        it.value()->setEnabled(gfEntradaDisponivel(it.key()) && menuPedido_.value(it.key(), true));
    }
    for (const menus::BotaoBarra& b : menus::botoesBarra()) {
        if (b.separador)
            continue;
        // A button that names no menu entry depends on frmExtraBox being registered instead.
        const bool disponivel = *b.entrada ? gfEntradaDisponivel(QString::fromUtf8(b.entrada))
                                           : ui::janelaRegistrada("frmExtraBox");
        botoes_[size_t(b.numero - 1)]->setEnabled(disponivel && botaoPedido_[size_t(b.numero - 1)]);
    }
}

void frmMDI::msCarregarImagemFundo()
{
    QScreen* tela = QGuiApplication::primaryScreen();
    if (tela) {
        // The file is chosen by exact screen size: 1920 by 1080 looks for Fdo1920x1080.bmp in the
        // program folder. Qt gives the size in logical pixels, so display scaling changes the
        // name. If no image loads, the present background stays.
        const QSize t = tela->geometry().size();
        const QString arquivo =
            arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("Fdo%1x%2.bmp").arg(t.width()).arg(t.height()));
        const QImage imagem = report::carregarImagem(arquivo);
        if (!imagem.isNull()) areaMdi->setBackground(QBrush(QPixmap::fromImage(imagem)));
    }
    areaMdi->update();
    update();
}

// --- events ---

void frmMDI::msTrocarUnidade()
{
    // Works backwards over a copy, because unloading a form may alter the list of loaded ones.
    const QList<ui::Formulario*> abertas = ui::formulariosCarregados();
    for (auto it = abertas.crbegin(); it != abertas.crend(); ++it) {
        ui::Formulario* f = *it;
        // Reaching one of these windows ends the walk rather than skipping it: with frmfire, A and
        // B loaded in that order, B and A are unloaded and anything before frmfire stays.
        if (f->objectName() == "frmfire" || f->objectName() == "frmMDI" || f->windowTitle() == QString::fromUtf8(kCaptionConfiguracaoUnidade))
            break;
        if (!f->descarregar(ui::MotivoDescarga::Codigo))
            break; // a window that refuses to close stays, and so do those before it
    }
}

void frmMDI::msAtualizarRelogio()
{
    // One question per change of date, even if ticks come while it is open.
    if (!verificandoJornada_ && gfHoje().toString("yyyy/MM/dd") != gdtDataTrabalho.toString("yyyy/MM/dd")) {
        verificandoJornada_ = true;
        // The guard clears the flag however the check ends, even by an exception; otherwise the
        // date would never be checked again. Ticks that arrive meanwhile still refresh the panel
        // below.
        const auto fim = qScopeGuard([this] { verificandoJornada_ = false; });
        gfVerificarDataJornada();
    }
    atualizarPainelData();
}

void frmMDI::msEncerrar()
{
    encerrando_ = true;
    // The timer stops before the connection closes, so no tick starts a date check without a
    // database.
    Timer2->stop();
    fecharConexao();
    gfEncerrarPrograma(0);
}

void frmMDI::closeEvent(QCloseEvent* e)
{
    e->accept();
    // Qt does not support exceptions that pass out of an event handler into its event loop, so
    // they are held here.
    try {
        msEncerrar();
    } catch (...) {
        // Errors while ending are of no interest.
    }
}

void frmMDI::resizeEvent(QResizeEvent* e) { QMainWindow::resizeEvent(e); }

// --- lookups ---

QAction* frmMDI::menu(const QString& nome) const { return menus_.value(nome); }

QAction* frmMDI::botao(int numero) const
{
    // An out-of-range number gives null, which botaoVisivel() and botaoHabilitado() turn into
    // false.
    return numero >= 1 && numero <= 24 ? botoes_[size_t(numero - 1)] : nullptr;
}

QAction* frmMDI::botao(const QString& chave) const
{
    const menus::BotaoBarra* b = menus::procurarBotao(chave);
    return b ? botao(b->numero) : nullptr;
}

bool frmMDI::menuVisivel(const QString& nome) const
{
    // This is the action's own flag: an item inside a hidden menu still counts as visible if its
    // own rule allows it.
    QAction* a = menus_.value(nome);
    return a && a->isVisible();
}

bool frmMDI::botaoVisivel(int numero) const
{
    QAction* a = botao(numero);
    return a && a->isVisible();
}

QString frmMDI::textoPainel(int numero) const
{
    // The panels, from 1, are message text, activities, user, and date with time. Other numbers
    // give an empty string.
    return numero >= 1 && numero <= 4 ? paineis_[size_t(numero - 1)]->text() : QString();
}

QString frmMDI::dicaPainel(int numero) const
{
    return numero >= 1 && numero <= 4 ? paineis_[size_t(numero - 1)]->toolTip() : QString();
}

// --- ui::ServicosJanelaPrincipal ---

void frmMDI::definirTextoRodape(const QString& texto) { paineis_[0]->setText(texto); }
QString frmMDI::textoRodape() const { return paineis_[0]->text(); }
long frmMDI::unidadeAtual() const { return cmbUnidade->dadoSelecionado(); }
QString frmMDI::nomeUnidadeAtual() const { return cmbUnidade->texto(); }

void frmMDI::definirCursorOcupado(bool ocupado)
{
    // Calls need not be paired: each true pushes a wait cursor and a single false removes the
    // whole stack, including cursors set elsewhere.
    if (ocupado)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
}

void frmMDI::habilitarMenu(const QString& nome, bool habilitado)
{
    // The wish is kept even if the entry is unavailable now, and counts again at each later
    // recalculation.
    menuPedido_.insert(nome, habilitado);
    atualizarDisponibilidade();
}

bool frmMDI::menuHabilitado(const QString& nome) const
{
    QAction* a = menus_.value(nome);
    return a && a->isEnabled();
}

void frmMDI::habilitarBotao(int numero, bool habilitado)
{
    if (numero < 1 || numero > 24)
        return;
    botaoPedido_[size_t(numero - 1)] = habilitado;
    atualizarDisponibilidade();
}

bool frmMDI::botaoHabilitado(int numero) const
{
    QAction* a = botao(numero);
    return a && a->isEnabled();
}

// Gives 0 while the window is not visible, as for forms opened in carregar() before
// showMaximized().
int frmMDI::alturaJanelaPrincipal() const { return isVisible() ? height() : 0; }
void frmMDI::remontarListaUnidades() { gfMontarComboUnidadeFixa(*cmbUnidade); }
