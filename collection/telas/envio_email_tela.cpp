#include "collection/telas/envio_email_tela.h"

#include "common/globais.h"
#include "common/relogio.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "parties/ocorrencias_crm.h"
#include "platform/arquivos/caminhos.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace cobranca;

namespace {

// The address the body's last row shows: the current unit's web page.
QString enderecoWebDaUnidade()
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT HomePage FROM Pessoa WHERE PessoaID = ?"),
                                            {QVariant::fromValue<qint64>(ui::servicos().unidadeAtual())});
    return rs.eof() ? QString() : rs.campo(0).toString().trimmed();
}

QPlainTextEdit* textoLongoEmail(const char* nome, QWidget* pai, int altura)
{
    auto* t = ui::criar<QPlainTextEdit>(nome, pai);
    t->setMaximumHeight(altura);
    return t;
}

} // namespace

TelaEnvioEmail::TelaEnvioEmail(const char* nome, bool remetenteNaMensagem, QWidget* pai)
    : ui::Formulario(pai), copiaOcultaRemetente_(remetenteNaMensagem)
{
    setObjectName(QLatin1String(nome));
    setWindowTitle(QStringLiteral("Envio de Email"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    tabEmail = ui::criar<QTabWidget>("tabEmail", this);
    principal->addWidget(tabEmail);

    auto* mensagem = new QWidget(tabEmail);
    auto* gm = new QGridLayout(mensagem);
    lblPara = ui::rotulo("lblPara", QStringLiteral("Para:"), mensagem);
    txtPara = ui::caixa("txtPara", mensagem);
    auto* lblCopia = ui::rotulo("lblCopia", QStringLiteral("Cc:"), mensagem);
    txtCopia = ui::caixa("txtCopia", mensagem);
    lblAssunto = ui::rotulo("lblAssunto", QStringLiteral("Assunto:"), mensagem);
    txtAssunto = ui::caixa("txtAssunto", mensagem);
    auto* lblAnexo = ui::rotulo("lblAnexo", QStringLiteral("Anexo (caminho do arquivo a ser enviado)"), mensagem);
    txtAnexo = ui::caixa("txtAnexo", mensagem);
    btnAnexo = ui::botao("btnAnexo", QStringLiteral("Anexar Arquivo"), mensagem);
    auto* lblHtml = ui::rotulo("lblHtml", QStringLiteral("Página HTML:"), mensagem);
    txtHtml = ui::caixa("txtHtml", mensagem);
    auto* lblTextoMensagem = ui::rotulo("lblTextoMensagem", QStringLiteral("Mensagem"), mensagem);
    txtMensagem = textoLongoEmail("txtMensagem", mensagem, 90);
    lblMensagem = ui::rotulo("lblMensagem", QString(), mensagem);
    int linha = 0;
    txtEmailOrigem = ui::caixa("txtEmailOrigem", mensagem);
    if (copiaOcultaRemetente_) {
        gm->addWidget(ui::rotulo("lblEmailOrigem", QStringLiteral("De:"), mensagem), linha, 0);
        gm->addWidget(txtEmailOrigem, linha++, 1, 1, 2);
    }
    for (const auto& [r, c] :
         {std::pair<QWidget*, QWidget*>{lblPara, txtPara}, {lblCopia, txtCopia}, {lblAssunto, txtAssunto}}) {
        gm->addWidget(r, linha, 0);
        gm->addWidget(c, linha++, 1, 1, 2);
    }
    gm->addWidget(lblAnexo, linha++, 0, 1, 3);
    gm->addWidget(txtAnexo, linha, 0, 1, 2);
    gm->addWidget(btnAnexo, linha++, 2);
    gm->addWidget(lblHtml, linha, 0);
    gm->addWidget(txtHtml, linha++, 1, 1, 2);

    QGridLayout* gc = nullptr;
    fraCRM = ui::molduraGrade("fraCRM", QStringLiteral("CRM"), mensagem, gc);
    panNumero = ui::painel("panNumero", fraCRM);
    panDataInclusao = ui::painel("panDataInclusao", fraCRM);
    panHoraInclusao = ui::painel("panHoraInclusao", fraCRM);
    lblSolicitante = ui::painel("lblSolicitante", fraCRM);
    lblOcorrencia = ui::painel("lblOcorrencia", fraCRM);
    txtDescricao = ui::caixa("txtDescricao", fraCRM);
    txtDetalheSolicitacao = textoLongoEmail("txtDetalheSolicitacao", fraCRM, 50);
    txtResposta = textoLongoEmail("txtResposta", fraCRM, 50);
    gc->addWidget(new QLabel(QStringLiteral("Número"), fraCRM), 0, 0);
    gc->addWidget(panNumero, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Inclusão"), fraCRM), 0, 2);
    gc->addWidget(panDataInclusao, 0, 3);
    gc->addWidget(panHoraInclusao, 0, 4);
    gc->addWidget(new QLabel(QStringLiteral("Solicitante"), fraCRM), 1, 0);
    gc->addWidget(lblSolicitante, 1, 1, 1, 4);
    gc->addWidget(new QLabel(QStringLiteral("Ocorrência"), fraCRM), 2, 0);
    gc->addWidget(lblOcorrencia, 2, 1, 1, 4);
    gc->addWidget(new QLabel(QStringLiteral("Descrição"), fraCRM), 3, 0);
    gc->addWidget(txtDescricao, 3, 1, 1, 4);
    gc->addWidget(txtDetalheSolicitacao, 4, 0, 1, 5);
    gc->addWidget(txtResposta, 5, 0, 1, 5);
    gm->addWidget(fraCRM, linha++, 0, 1, 3);
    gm->addWidget(lblTextoMensagem, linha++, 0, 1, 3);
    gm->addWidget(txtMensagem, linha++, 0, 1, 3);
    gm->addWidget(lblMensagem, linha++, 0, 1, 3);
    btnEnviar = ui::botao("btnEnviar", QStringLiteral("Enviar"), mensagem);
    btnSair = ui::botao("btnSair", QStringLiteral("&Encerrar"), mensagem);
    gm->addLayout(ui::linhaBotoes({btnEnviar, btnSair}), linha, 0, 1, 3);
    tabEmail->addTab(mensagem, QStringLiteral("Mensagem"));

    auto* configuracao = new QWidget(tabEmail);
    auto* vc = new QVBoxLayout(configuracao);
    QGridLayout* gs = nullptr;
    auto* fraServidor = ui::molduraGrade("fraServidor", QStringLiteral("Configuração do Servidor"), configuracao, gs);
    QGridLayout* gi = nullptr;
    auto* fraInformacao = ui::molduraGrade("fraInformacao", QStringLiteral("Informação do Servidor"), fraServidor, gi);
    txtSMTPServer = ui::caixa("txtSMTPServer", fraInformacao);
    txtServidorPorta = ui::caixa("txtServidorPorta", fraInformacao, 5);
    chkRequerAut = ui::marca("chkRequerAut", QStringLiteral("Servidor requer autenticação"), fraInformacao);
    chkSSL = ui::marca("chkSSL", QStringLiteral("Este servidor requer uma conexão de segurança (SSL)"), fraInformacao);
    gi->addWidget(new QLabel(QStringLiteral("Servidor de Saída de Emails (SMTP)"), fraInformacao), 0, 0);
    gi->addWidget(txtSMTPServer, 0, 1);
    gi->addWidget(new QLabel(QStringLiteral("Porta SMTP"), fraInformacao), 1, 0);
    gi->addWidget(txtServidorPorta, 1, 1);
    gi->addWidget(chkRequerAut, 2, 0, 1, 2);
    gi->addWidget(chkSSL, 3, 0, 1, 2);
    QGridLayout* gl = nullptr;
    auto* fraLogon = ui::molduraGrade("fraLogon", QStringLiteral("Informações de Logon"), fraServidor, gl);
    txtNomeUsuario = ui::caixa("txtNomeUsuario", fraLogon);
    txtSenha = ui::caixaSenha("txtSenha", fraLogon);
    gl->addWidget(new QLabel(QStringLiteral("Nome do Usuário"), fraLogon), 0, 0);
    gl->addWidget(txtNomeUsuario, 0, 1);
    gl->addWidget(new QLabel(QStringLiteral("Senha"), fraLogon), 1, 0);
    gl->addWidget(txtSenha, 1, 1);
    gs->addWidget(fraInformacao, 0, 0);
    gs->addWidget(fraLogon, 1, 0);
    if (!copiaOcultaRemetente_) {
        QGridLayout* gu = nullptr;
        auto* fraUsuario = ui::molduraGrade("fraUsuario", QStringLiteral("Informações do Usuário"), fraServidor, gu);
        txtEmailOrigem->setParent(fraUsuario);
        gu->addWidget(ui::rotulo("lblEmailOrigem", QStringLiteral("Endereço de E-mail"), fraUsuario), 0, 0);
        gu->addWidget(txtEmailOrigem, 0, 1);
        gs->addWidget(fraUsuario, 2, 0);
    }
    vc->addWidget(fraServidor);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), configuracao);
    btnSairConfig = ui::botao("btnSairConfig", QStringLiteral("Sair"), configuracao);
    vc->addStretch(1);
    vc->addLayout(ui::linhaBotoes({btnGravar, btnSairConfig}));
    tabEmail->addTab(configuracao, QStringLiteral("Configuração"));
    txtServidorPorta->setText(QStringLiteral("587"));

    for (QLineEdit* c : {txtPara, txtCopia, txtAssunto, txtAnexo, txtHtml}) ui::selecionarAoFocar(c);
    connect(btnAnexo, &QPushButton::clicked, this, [this] { anexar(); });
    connect(btnEnviar, &QPushButton::clicked, this, [this] { EnvioDeEmail2(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { gravarConfiguracao(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(btnSairConfig, &QPushButton::clicked, this, [this] { descarregar(); });
}

void TelaEnvioEmail::aoCarregar()
{
    const ConfiguracaoEmail c = gfLerConfiguracaoEmail(glUsuarioID);
    msLimpar();
    gfCentralizarFormulario(this);
    txtSMTPServer->setText(c.servidor);
    txtEmailOrigem->setText(c.endereco);
    senhaGuardada_ = c.senhaGuardada;
    // The stored password stays sealed: the field only says that one is there.
    txtSenha->clear();
    txtSenha->setPlaceholderText(senhaGuardada_ ? QStringLiteral("(senha gravada)") : QString());
    if (gfConfiguracaoEmailCompleta(c)) {
        txtNomeUsuario->setText(c.usuario);
        txtServidorPorta->setText(c.porta);
        chkRequerAut->setChecked(c.autenticacao);
        chkSSL->setChecked(c.ssl);
        tabEmail->setCurrentIndex(0);
    } else {
        tabEmail->setCurrentIndex(1);
    }
}

void TelaEnvioEmail::msLimpar()
{
    txtAssunto->clear();
    txtMensagem->clear();
    lblMensagem->clear();
}

void TelaEnvioEmail::preencherOcorrencia(const pessoas::EmailOcorrencia& e)
{
    txtPara->setText(e.para);
    txtAssunto->setText(e.assunto);
    panNumero->setText(e.protocolo);
    panDataInclusao->setText(e.dataInclusao);
    panHoraInclusao->setText(e.horaInclusao);
    lblSolicitante->setText(e.solicitante.toUpper());
    lblOcorrencia->setText(e.ocorrencia);
    txtDescricao->setText(e.descricao);
    txtDetalheSolicitacao->setPlainText(e.detalheSolicitacao);
    txtResposta->setPlainText(e.resposta);
}

ConfiguracaoEmail TelaEnvioEmail::configuracaoNaTela() const
{
    ConfiguracaoEmail c;
    c.servidor = txtSMTPServer->text().trimmed();
    c.endereco = txtEmailOrigem->text().trimmed();
    c.senha = txtSenha->text();
    c.senhaGuardada = senhaGuardada_;
    c.usuario = txtNomeUsuario->text().trimmed();
    c.porta = txtServidorPorta->text().trimmed();
    c.autenticacao = chkRequerAut->isChecked();
    c.ssl = chkSSL->isChecked();
    return c;
}

void TelaEnvioEmail::gravarConfiguracao()
{
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a configuração do servidor ?"), ui::Botoes::SimNao,
                                ui::Icone::Pergunta, gsUsuario)
        != ui::Resposta::Sim)
        return;
    const ConfiguracaoEmail c = configuracaoNaTela();
    if (!comum::mostrarResultado(gfGravarConfiguracaoEmail(glUsuarioID, c), this)) return;
    if (!c.senha.isEmpty()) senhaGuardada_ = true;
    txtSenha->clear();
    txtSenha->setPlaceholderText(senhaGuardada_ ? QStringLiteral("(senha gravada)") : QString());
}

void TelaEnvioEmail::anexar()
{
    const QString arquivo =
        ui::dialogos().escolherArquivoAbrir(QStringLiteral("Anexar arquivo a mensagem"), arquivos::pastaPrograma(),
                                            QStringLiteral("Todos os Arquivos (*.*)"));
    // A cancelled choice keeps what the field held.
    if (!arquivo.isEmpty()) txtAnexo->setText(arquivo);
}

void TelaEnvioEmail::focarCampo(const QString& nome)
{
    if (auto* w = findChild<QWidget*>(nome)) {
        if (w == chkSSL || w == txtSenha) tabEmail->setCurrentIndex(1);
        ui::focarSePuder(w);
    }
}

bool TelaEnvioEmail::mfConsistir()
{
    EnvioEmail e;
    e.configuracao = configuracaoNaTela();
    e.para = txtPara->text();
    e.copia = txtCopia->text();
    e.assunto = txtAssunto->text();
    e.anexo = txtAnexo->text();
    const comum::Resultado r = gfConsistirEnvioEmail(e);
    if (r) return true;
    if (r.campo == QLatin1String("txtPara") && r.mensagem.isEmpty())
        return gfConsistirCampoObrigatorio(txtPara, lblPara, giNivelExperiencia);
    ui::dialogos().mensagem(r.mensagem, ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
    focarCampo(r.campo);
    return false;
}

void TelaEnvioEmail::EnvioDeEmail2()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistir()) return;
    EnvioEmail e;
    e.configuracao = configuracaoNaTela();
    e.para = txtPara->text();
    e.copia = txtCopia->text();
    e.assunto = txtAssunto->text();
    e.anexo = txtAnexo->text();
    e.paginaHtml = txtHtml->text();
    e.mensagem = txtMensagem->toPlainText();
    e.crm = {panNumero->text(),
             panDataInclusao->text(),
             panHoraInclusao->text(),
             lblSolicitante->text(),
             lblOcorrencia->text(),
             txtDescricao->text(),
             txtDetalheSolicitacao->toPlainText(),
             txtResposta->toPlainText()};
    e.unidade = ui::servicos().nomeUnidadeAtual();
    e.enderecoWeb = enderecoWebDaUnidade();
    e.copiaOcultaRemetente = copiaOcultaRemetente_;
    lblMensagem->setText(QStringLiteral("preparando configurações ..."));
    lblMensagem->setText(QStringLiteral("enviando email ....Aguarde..."));
    lblMensagem->repaint();
    const comum::Resultado r = gfEnviarEmail(glUsuarioID, e);
    if (!r) {
        lblMensagem->clear();
        ui::dialogos().mensagem(r.mensagem, ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
        return;
    }
    const QDateTime agora = gfAgora();
    lblMensagem->setText(QStringLiteral("email enviado com sucesso em ") + agora.toString(QStringLiteral("dd/MM/yyyy"))
                         + QStringLiteral(" às ") + agora.toString(QStringLiteral("hh:mm:ss")));
}
