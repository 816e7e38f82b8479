#include "collection/telas/frmEBole.h"

#include "collection/boleto_pdf.h"
#include "collection/telas/frmEBemail.h"

#include "collection/carteiras.h"
#include "collection/emissao_boletos.h"
#include "collection/pagina_boleto.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/arquivos/caminhos.h"
#include "platform/report/erro.h"
#include "platform/report/impressao/impressao.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/teclado.h"
#include "platform/report/imagem.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QTextStream>
#include <QVBoxLayout>

using namespace cobranca;

namespace {

constexpr int kMensagensPorBoleto = 7;
constexpr int kTamanhoMensagemBoleto = 150;

QGroupBox* molduraMensagensBoleto(const char* nome, const QString& titulo, int primeira, QWidget* pai,
                                  QList<QLineEdit*>& caixas, QPushButton* gravar)
{
    QGridLayout* g = nullptr;
    QGroupBox* f = ui::molduraGrade(nome, titulo, pai, g);
    for (int i = 0; i < kMensagensPorBoleto; ++i) {
        QLineEdit* t = ui::caixa("txtObservacao", f, kTamanhoMensagemBoleto);
        t->setObjectName(QStringLiteral("txtObservacao%1").arg(primeira + i));
        g->addWidget(new QLabel(QStringLiteral("Mensagem %1").arg(primeira + i + 1), f), i, 0);
        g->addWidget(t, i, 1);
        caixas << t;
    }
    gravar->setParent(f);
    g->addWidget(gravar, kMensagensPorBoleto, 1, Qt::AlignRight);
    return f;
}

bool confirmarBoleto(const QString& pergunta)
{
    return ui::dialogos().mensagem(pergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

} // namespace

frmEBole::frmEBole(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmEBole"));
    setWindowTitle(QStringLiteral("Emissão de Boletos"));
    definirPreviaTeclado(true);
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    lblBanco = ui::rotulo("lblBanco", QStringLiteral("Banco"), this);
    cmbBanco = ui::lista("cmbBanco", this);
    lblConta = ui::rotulo("lblConta", QStringLiteral("Agência/Conta"), this);
    cmbConta = ui::lista("cmbConta", this);
    lblCarteira = ui::rotulo("lblCarteira", QStringLiteral("Carteira"), this);
    cmbCarteira = ui::lista("cmbCarteira", this);
    lblNumero = ui::rotulo("lblNumero", QStringLiteral("Próximo Nosso Número a ser Emitido"), this);
    txtNumero = ui::caixa("txtNumero", this);
    chkEnviarEmail = ui::marca("chkEnviarEmail", QStringLiteral("Enviar Boleto por E-mail"), this);
    chkTodas = ui::marca("chkTodas", QStringLiteral("Marcar/Desmarcar todas as Transações abaixo"), this);
    g->addWidget(lblBanco, 0, 0);
    g->addWidget(cmbBanco, 1, 0);
    g->addWidget(lblConta, 0, 1);
    g->addWidget(cmbConta, 1, 1);
    g->addWidget(lblCarteira, 0, 2);
    g->addWidget(cmbCarteira, 1, 2);
    g->addWidget(lblNumero, 0, 3);
    g->addWidget(txtNumero, 1, 3);
    g->addWidget(chkEnviarEmail, 2, 0, 1, 2);
    g->addWidget(chkTodas, 2, 2, 1, 2);
    principal->addLayout(g);

    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* cabecalho =
        ui::rotulo("lblCabecalho",
                   QStringLiteral("Número NF").leftJustified(12) + QStringLiteral("Cliente").leftJustified(43)
                       + QStringLiteral("Data Vencimento").leftJustified(16) + QStringLiteral("Ordem").leftJustified(4)
                       + QStringLiteral("Valor da Parcela").rightJustified(18),
                   this);
    cabecalho->setFont(fixa);
    principal->addWidget(cabecalho);
    lstVenda = ui::criar<QListWidget>("lstVenda", this);
    lstVenda->setSelectionMode(QAbstractItemView::MultiSelection);
    lstVenda->setFont(fixa);
    lstVenda->setMinimumHeight(160);
    principal->addWidget(lstVenda, 1);

    btnGravarMensagem1 = ui::botao("btnGravarMensagem1", QStringLiteral("&Gravar Mensagens"), this);
    btnGravarMensagem = ui::botao("btnGravarMensagem", QStringLiteral("G&ravar Mensagens"), this);
    fraGeral = molduraMensagensBoleto("fraGeral",
                                      QStringLiteral("Mensagens que serão impressas em todos os Boletos (Pressione F2 "
                                                     "para incluir mensagens individuais para cada Boleto)"),
                                      0, this, txtObservacao, btnGravarMensagem1);
    fraBoleto = molduraMensagensBoleto("fraBoleto",
                                       QStringLiteral("Mensagens que serão impressas no Boleto referente ao "
                                                      "Lançamento selecionado (Pressione F3 para incluir mensagens "
                                                      "em todos os Boletos)"),
                                       kMensagensPorBoleto, this, txtObservacao, btnGravarMensagem);
    principal->addWidget(fraGeral);
    principal->addWidget(fraBoleto);
    fraBoleto->setVisible(false);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnImpressora = ui::botao("btnImpressora", QStringLiteral("&Configurar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnLimpar, btnImpressora, btnSair}));

    connect(cmbBanco, &ui::Combo::clique, this, [this] {
        if (cmbBanco->indice() < 0) return;
        cmbCarteira->limpar();
        cmbConta->limpar();
        for (const auto& [id, texto] : gfListarAgenciaConta(bancoEscolhido(), true, false))
            cmbConta->adicionarItem(texto, id);
    });
    connect(cmbConta, &ui::Combo::clique, this, [this] {
        if (cmbConta->indice() < 0) return;
        cmbCarteira->limpar();
        for (const auto& [id, codigo] : gfListarCarteirasDoBanco(bancoEscolhido()))
            cmbCarteira->adicionarItem(codigo, id);
    });
    connect(cmbCarteira, &ui::Combo::clique, this, [this] {
        if (cmbCarteira->indice() < 0) {
            txtNumero->clear();
            piso_.clear();
            return;
        }
        if (mfConsultarProximoNossoNumero(bancoEscolhido(), carteiraEscolhida())) piso_ = txtNumero->text();
    });
    connect(chkTodas, &QCheckBox::toggled, this, [this](bool marcar) { marcarTodas(marcar); });
    connect(lstVenda, &QListWidget::itemClicked, this, [this] { mostrarMensagensDoTitulo(); });
    connect(lstVenda, &QListWidget::currentItemChanged, this, [this] { mostrarMensagensDoTitulo(); });
    connect(btnGravarMensagem, &QPushButton::clicked, this, [this] { gravarMensagemTitulo(); });
    connect(btnGravarMensagem1, &QPushButton::clicked, this, [this] { gravarMensagensGerais(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        if (mfLimpar()) cmbBanco->setFocus();
    });
    connect(btnImpressora, &QPushButton::clicked, this,
            [] { comum::abrirModal(QStringLiteral("frmSelImpr"), comum::ParametrosJanela{}); });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtNumero, cmbBanco, cmbConta, cmbCarteira, chkTodas})
        ui::enterPressiona(w, btnGravar);
    ui::selecionarAoFocar(txtNumero);
    for (QLineEdit* t : txtObservacao) {
        ui::enterPressiona(t, btnGravar);
        ui::selecionarAoFocar(t);
    }
}

QString frmEBole::arquivoMensagens() { return QDir(arquivos::pastaPrograma()).filePath(QStringLiteral("msg.txt")); }

qint16 frmEBole::permissao() const { return qint16(tag().toInt()); }

long frmEBole::bancoEscolhido() const { return cmbBanco->indice() >= 0 ? cmbBanco->dadoSelecionado() : 0; }

long frmEBole::carteiraEscolhida() const { return cmbCarteira->indice() >= 0 ? cmbCarteira->dadoSelecionado() : 0; }

void frmEBole::aoCarregar()
{
    // Without a readable logo the slips are drawn without one.
    const QString caminhoLogo = gfPegarCaminhoLogotipo();
    if (!caminhoLogo.isEmpty()) logo_ = report::carregarImagem(caminhoLogo);
    msMontarLista();
    if (!mfLimpar()) return;
    gfMontarComboPessoaFixa(cmbBanco, lblBanco, QStringLiteral("7"), false, false);
    cmbBanco->definirIndice(-1);
    msLerMensagemBoleto();
    gfCentralizarFormulario(this);
}

void frmEBole::aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers)
{
    if (codigo != ui::tecla::F2 && codigo != ui::tecla::F3) return;
    const bool individual = codigo == ui::tecla::F2;
    fraGeral->setVisible(!individual);
    fraBoleto->setVisible(individual);
    codigo = 0;
}

void frmEBole::msMontarLista()
{
    lstVenda->clear();
    for (const TituloBoleto& t : gfListarTitulosBoleto()) {
        auto* item = new QListWidgetItem(gfLinhaTituloBoleto(t), lstVenda);
        item->setData(Qt::UserRole, qlonglong(t.lancamentoID));
    }
    btnGravar->setEnabled(lstVenda->count() > 0);
}

bool frmEBole::mfLimpar()
{
    fraGeral->setVisible(true);
    fraBoleto->setVisible(false);
    cmbBanco->definirIndice(-1);
    cmbConta->limpar();
    cmbCarteira->limpar();
    txtNumero->clear();
    piso_.clear();
    chkTodas->setChecked(false);
    for (int i = 0; i < kMensagensPorBoleto; ++i) txtObservacao[i]->clear();
    mfLimparMensagemBoleto();
    return true;
}

void frmEBole::mfLimparMensagemBoleto()
{
    for (int i = kMensagensPorBoleto; i < txtObservacao.size(); ++i) txtObservacao[i]->clear();
}

void frmEBole::marcarTodas(bool marcar)
{
    if (lstVenda->count() == 0) return;
    for (int i = 0; i < lstVenda->count(); ++i) lstVenda->item(i)->setSelected(marcar);
    lstVenda->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    mostrarMensagensDoTitulo();
}

void frmEBole::mostrarMensagensDoTitulo()
{
    const QListWidgetItem* item = lstVenda->currentItem();
    if (!item) return;
    const QStringList m = mensagensTitulo_.value(long(item->data(Qt::UserRole).toLongLong()));
    for (int i = 0; i < kMensagensPorBoleto; ++i) txtObservacao[kMensagensPorBoleto + i]->setText(m.value(i));
}

void frmEBole::gravarMensagemTitulo()
{
    if (!confirmarBoleto(QStringLiteral("Confirma a gravação da mensagem ?"))) return;
    const QListWidgetItem* item = lstVenda->currentItem();
    if (!item) return;
    QStringList m;
    for (int i = 0; i < kMensagensPorBoleto; ++i) m << txtObservacao[kMensagensPorBoleto + i]->text();
    mensagensTitulo_[long(item->data(Qt::UserRole).toLongLong())] = m;
}

void frmEBole::gravarMensagensGerais()
{
    if (!confirmarBoleto(QStringLiteral("Confirma a gravação da mensagem ?"))) return;
    // Written whole or not at all: a failed write keeps the previous file.
    QSaveFile arquivo(arquivoMensagens());
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream saida(&arquivo);
        for (int i = 0; i < kMensagensPorBoleto; ++i)
            saida << QStringLiteral("L%1").arg(i + 1) << txtObservacao[i]->text() << '\n';
        saida.flush();
        if (arquivo.commit()) return;
    }
    ui::dialogos().mensagem(QStringLiteral("Não foi possível gravar o arquivo ") + arquivoMensagens()
                                + QStringLiteral(": ") + arquivo.errorString(),
                            ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
}

void frmEBole::msLerMensagemBoleto()
{
    QFile arquivo(arquivoMensagens());
    if (!arquivo.exists() || !arquivo.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    QTextStream entrada(&arquivo);
    QString linha;
    while (entrada.readLineInto(&linha)) {
        if (linha.size() < 2 || linha[0] != QLatin1Char('L')) continue;
        const int n = linha[1].digitValue();
        if (n < 1 || n > kMensagensPorBoleto) continue;
        txtObservacao[n - 1]->setText(linha.mid(2, kTamanhoMensagemBoleto));
    }
}

bool frmEBole::mfConsultarProximoNossoNumero(long plBancoID, long plCarteiraID)
{
    const std::optional<QString> mascara = gfPegarFormatacaoNossoNumero(plBancoID, plCarteiraID);
    if (!mascara) return false;
    txtNumero->setMaxLength(int(mascara->size()));
    txtNumero->setText(gfFormatarNossoNumero(gfProximoNossoNumero(plCarteiraID), *mascara));
    return true;
}

bool frmEBole::mfConsistir()
{
    const int n = giNivelExperiencia;
    const std::pair<QWidget*, QWidget*> campos[] = {{cmbBanco, lblBanco},
                                                    {cmbConta, lblConta},
                                                    {cmbCarteira, lblCarteira},
                                                    {txtNumero, lblNumero}};
    for (const auto& [campo, rotulo] : campos)
        if (!gfConsistirCampoVazio(campo, rotulo, n)) return false;
    if (!gfConsistirCampoNumerico(txtNumero, lblNumero, n)) return false;
    QString erro;
    const std::optional<QString> mascara = gfPegarFormatacaoNossoNumero(bancoEscolhido(), carteiraEscolhida(), &erro);
    if (!mascara) {
        ui::dialogos().mensagem(erro, ui::Botoes::Ok, ui::Icone::Exclamacao, gsUsuario);
        return false;
    }
    txtNumero->setText(gfFormatarNossoNumero(txtNumero->text().trimmed().toLongLong(), *mascara));
    if (!piso_.isEmpty()) piso_ = gfFormatarNossoNumero(piso_.toLongLong(), *mascara);
    if (txtNumero->text() >= piso_) {
        gfMarcarCampoCorreto(lblNumero);
        return true;
    }
    const QString abaixo = QStringLiteral("O Nosso Número não pode ser menor do que ") + piso_ + QLatin1Char('.');
    return gfMarcarFalhaCampo(txtNumero, lblNumero, n, abaixo);
}

void frmEBole::imprimir()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistir()) return;
    if (!confirmarBoleto(QStringLiteral("Confirma a impressão dos Boletos ?"))) return;

    PedidoBoletos pedido;
    pedido.bancoID = bancoEscolhido();
    pedido.contaID = cmbConta->dadoSelecionado();
    pedido.carteiraID = carteiraEscolhida();
    pedido.primeiroNumero = txtNumero->text();
    for (int i = 0; i < kMensagensPorBoleto; ++i) pedido.mensagensGerais << txtObservacao[i]->text();
    pedido.mensagensTitulo = mensagensTitulo_;
    for (int i = 0; i < lstVenda->count(); ++i)
        if (lstVenda->item(i)->isSelected()) pedido.titulos << long(lstVenda->item(i)->data(Qt::UserRole).toLongLong());

    const EmissaoBoletos emissao = gfPrepararBoletos(pedido);
    if (!emissao.erro.isEmpty())
        ui::dialogos().mensagem(emissao.erro, ui::Botoes::Ok, ui::Icone::Exclamacao, gsUsuario);
    if (emissao.boletos.isEmpty()) return;
    if (!emissao.avisos.isEmpty())
        ui::dialogos().mensagem(emissao.avisos.join(QLatin1Char('\r')), ui::Botoes::Ok, ui::Icone::Informacao,
                                gsUsuario);
    if (chkEnviarEmail->isChecked()) {
        enviarPorEmail(emissao.boletos);
    } else {
        try {
            report::visualizar(gfMontarBoletos(emissao.boletos, logo_));
        } catch (const report::ErroRelatorio& e) {
            ui::dialogos().mensagem(e.descricao(), ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
        }
    }

    if (confirmarBoleto(QStringLiteral("Todos os Boletos foram impressos corretamente ?"))) {
        const comum::Resultado r = gfGravarBoletos(emissao, permissao());
        if (comum::mostrarResultado(r, this))
            txtNumero->setText(gfFormatarNossoNumero(emissao.proximoNumero, emissao.mascara));
        else if (!mfConsultarProximoNossoNumero(pedido.bancoID, pedido.carteiraID))
            txtNumero->clear();
    }
    // Not recorded: the same numbers may be issued again.
    piso_ = txtNumero->text();
    msMontarLista();
    chkTodas->setChecked(false);
}

void frmEBole::enviarPorEmail(const QList<ConteudoBoleto>& boletos)
{
    // One e-mail per slip, the next once the previous screen closes; each file is complete
    // before its screen opens and removed when it closes.
    for (const ConteudoBoleto& b : boletos) {
        const BoletoPdf pdf(b, logo_);
        if (!pdf.ok()) {
            ui::dialogos().mensagem(pdf.erro(), ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
            return;
        }
        comum::abrirModal<frmEBemail>({.glParametro1 = b.pessoaID},
                                      [&pdf](frmEBemail& f) { f.txtAnexo->setText(pdf.caminho()); });
    }
}
