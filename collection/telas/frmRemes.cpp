#include "collection/telas/frmRemes.h"

#include "collection/arquivo_remessa.h"
#include "collection/remessa.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/resultado.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/progresso.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace cobranca;

namespace {

ui::CaixaMascara* caixaDataRemessa(const char* nome, QWidget* pai)
{
    auto* c = new ui::CaixaMascara(QLatin1String(ui::mascara::Data), pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QDate dataDaCaixaRemessa(const ui::CaixaMascara* c)
{
    return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

frmRemes::frmRemes(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRemes"));
    setWindowTitle(QStringLiteral("Geração do Arquivo Remessa"));
    auto* principal = new QVBoxLayout(this);

    QGridLayout* gc = nullptr;
    auto* fraConta = ui::molduraGrade("fraConta", QString(), this, gc);
    lblConta = ui::rotulo("lblConta", QStringLiteral("Conta Corrente"), fraConta);
    cboConta = ui::lista("cboConta", fraConta);
    cboConta->definirTag(0L);
    panBanco = ui::painel("panBanco", fraConta, {}, 240);
    panAgencia = ui::painel("panAgencia", fraConta, {}, 60);
    panAgenciaDigito = ui::painel("panAgenciaDigito", fraConta, {}, 20);
    panConta = ui::painel("panConta", fraConta, {}, 90);
    panContaDigito = ui::painel("panContaDigito", fraConta, {}, 20);
    panCodEmpresa = ui::painel("panCodEmpresa", fraConta, {}, 120);
    panArquivoRemessa = ui::painel("panArquivoRemessa", fraConta, {}, 120);
    auto par = [](QLabel* a, QLabel* b) {
        auto* l = new QHBoxLayout;
        l->addWidget(a, 1);
        l->addWidget(b);
        return l;
    };
    gc->addWidget(lblConta, 0, 0);
    gc->addWidget(cboConta, 0, 1, 1, 3);
    gc->addWidget(new QLabel(QStringLiteral("Banco/Instituição"), fraConta), 1, 0);
    gc->addWidget(panBanco, 1, 1, 1, 3);
    gc->addWidget(new QLabel(QStringLiteral("Agência/Digito"), fraConta), 2, 0);
    gc->addLayout(par(panAgencia, panAgenciaDigito), 2, 1);
    gc->addWidget(new QLabel(QStringLiteral("Conta/Digito"), fraConta), 2, 2);
    gc->addLayout(par(panConta, panContaDigito), 2, 3);
    gc->addWidget(new QLabel(QStringLiteral("Cód. Empresa no Banco"), fraConta), 3, 0);
    gc->addWidget(panCodEmpresa, 3, 1);
    gc->addWidget(new QLabel(QStringLiteral("Aquivo Remessa"), fraConta), 3, 2);
    gc->addWidget(panArquivoRemessa, 3, 3);
    lblCodCarteira = ui::rotulo("lblCodCarteira", QStringLiteral("Carteira Cobrança"), fraConta);
    txtCodCarteira = ui::caixa("txtCodCarteira", fraConta, 10);
    lblCodIntrucao1 = ui::rotulo("lblCodIntrucao1", QStringLiteral("Código Instrução 1"), fraConta);
    txtCodIntrucao1 = ui::caixa("txtCodIntrucao1", fraConta, 10);
    lblCodIntrucao2 = ui::rotulo("lblCodIntrucao2", QStringLiteral("Código Instrução 2"), fraConta);
    txtCodIntrucao2 = ui::caixa("txtCodIntrucao2", fraConta, 10);
    gc->addWidget(lblCodCarteira, 4, 0);
    gc->addWidget(txtCodCarteira, 4, 1);
    gc->addWidget(lblCodIntrucao1, 5, 0);
    gc->addWidget(txtCodIntrucao1, 5, 1);
    gc->addWidget(lblCodIntrucao2, 5, 2);
    gc->addWidget(txtCodIntrucao2, 5, 3);
    principal->addWidget(fraConta);

    auto* filtros = new QHBoxLayout;
    auto* fraPesquisa = ui::moldura("fraPesquisa", QStringLiteral("Filtrar por Data"), this);
    optPesquisa = new ui::GrupoOpcoes(this);
    ui::opcoes(optPesquisa, "optPesquisa", {QStringLiteral("Vencimento"), QStringLiteral("Emissão")}, fraPesquisa);
    auto* fraImpressao = ui::moldura("fraImpressao", QStringLiteral("Impressão dos Bloquetos"), this);
    optImpressao = new ui::GrupoOpcoes(this);
    ui::opcoes(optImpressao, "optImpressao", {QStringLiteral("Banco"), QStringLiteral("Empresa")}, fraImpressao);
    QGridLayout* gp = nullptr;
    auto* fraPeriodo = ui::molduraGrade("fraPeriodo", QStringLiteral("Período de Vencimentos"), this, gp);
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Inicial"), fraPeriodo);
    txtDataInicial = caixaDataRemessa("txtDataInicial", fraPeriodo);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("Final"), fraPeriodo);
    txtDataFinal = caixaDataRemessa("txtDataFinal", fraPeriodo);
    bntRaioNumero = ui::botao("bntRaioNumero", QStringLiteral("..."), fraPeriodo);
    gp->addWidget(lblDataInicial, 0, 0);
    gp->addWidget(txtDataInicial, 0, 1);
    gp->addWidget(lblDataFinal, 0, 2);
    gp->addWidget(txtDataFinal, 0, 3);
    gp->addWidget(bntRaioNumero, 0, 4);
    filtros->addWidget(fraPesquisa);
    filtros->addWidget(fraImpressao);
    filtros->addWidget(fraPeriodo, 1);
    principal->addLayout(filtros);

    lstItens = ui::criar<ui::ListaMarcavel>("lstItens", this);
    lstItens->definirColunas({QStringLiteral("Sel"), QStringLiteral("Cliente"), QStringLiteral("CNPJ/MF"),
                              QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Valor")});
    const int larguras[] = {500, 4700, 1800, 1200, 1200, 1200};
    for (int i = 0; i < 6; ++i) lstItens->definirLarguraColuna(i, larguras[i]);
    lstItens->definirAlinhamentoColuna(3, Qt::AlignHCenter);
    lstItens->definirAlinhamentoColuna(4, Qt::AlignHCenter);
    lstItens->definirAlinhamentoColuna(5, Qt::AlignRight);
    lstItens->setMinimumHeight(150);
    principal->addWidget(lstItens, 1);
    chkTodas = ui::marca("chkTodas", QStringLiteral("Marcar/Desmarcar todas as Transações abaixo"), this);
    fraProgresso = ui::moldura("fraProgresso", QStringLiteral("Processando. Aguarde.."), this);
    pgbProgresso = ui::criar<QProgressBar>("pgbProgresso", fraProgresso);
    fraProgresso->layout()->addWidget(pgbProgresso);
    fraProgresso->setVisible(false);
    principal->addWidget(chkTodas);
    principal->addWidget(fraProgresso);

    QGridLayout* ga = nullptr;
    auto* fraArquivo = ui::molduraGrade("fraArquivo", QStringLiteral("Local e Nome para Geração do Arquivo"), this, ga);
    lblPasta = ui::rotulo("lblPasta", QStringLiteral("Caminho"), fraArquivo);
    txtPasta = ui::caixa("txtPasta", fraArquivo);
    lblNomeArquivo = ui::rotulo("lblNomeArquivo", QStringLiteral("Nome do Arquivo"), fraArquivo);
    txtNomeArquivo = ui::caixa("txtNomeArquivo", fraArquivo);
    ga->addWidget(lblPasta, 0, 0);
    ga->addWidget(txtPasta, 0, 1);
    ga->addWidget(lblNomeArquivo, 0, 2);
    ga->addWidget(txtNomeArquivo, 0, 3);
    principal->addWidget(fraArquivo);

    btnExportar = ui::botao("btnExportar", QStringLiteral("&Exportar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnExportar, btnLimpar, btnSair}));

    connect(cboConta, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboContaMovimentoFixa(cboConta, lblConta, false, false, false);
    });
    connect(cboConta, &ui::Combo::clique, this, [this] {
        cboConta->definirTag(0L);
        lstItens->limpar();
        if (ui::Combo::navegandoComSetas() || cboConta->indice() < 0) return;
        cboConta->definirTag(cboConta->dadoSelecionado());
        msMostrarDadosConta();
        gfEnviarTecla(ui::tecla::Tab, true);
    });
    ui::selecionarAoFocar(cboConta);
    connect(bntRaioNumero, &QPushButton::clicked, this, [this] {
        if (mfConsistirLancamentos()) msMontarListaLancamentos();
    });
    connect(chkTodas, &QCheckBox::toggled, lstItens, &ui::ListaMarcavel::marcarTodos);
    connect(btnExportar, &QPushButton::clicked, this, [this] { exportar(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { msLimpar(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmRemes::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmRemes::msLimpar()
{
    cboConta->limpar();
    cboConta->definirTag(0L);
    for (QLabel* p :
         {panBanco, panAgencia, panAgenciaDigito, panConta, panContaDigito, panCodEmpresa, panArquivoRemessa})
        p->clear();
    panBanco->setProperty("tag", 0);
    txtCodCarteira->clear();
    txtCodIntrucao1->clear();
    txtCodIntrucao2->clear();
    optImpressao->marcar(1);
    optPesquisa->marcar(1);
    txtDataInicial->definirTexto(gdtDataTrabalho.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
    txtDataFinal->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    lstItens->limpar();
    chkTodas->setChecked(false);
    txtPasta->setText(QDir::toNativeSeparators(arquivos::pastaPrograma()));
    txtNomeArquivo->setText(QStringLiteral("COBREM.TXT"));
}

void frmRemes::msMostrarDadosConta()
{
    const DadosContaRemessa d = gfLerContaRemessa(cboConta->tag().toLong());
    panBanco->setText(d.banco);
    panBanco->setProperty("tag", qlonglong(d.bancoID));
    panAgencia->setText(d.agencia);
    panAgenciaDigito->setText(d.digitoAgencia);
    panConta->setText(d.conta);
    panContaDigito->setText(d.digitoConta);
    panCodEmpresa->setText(d.codigoEmpresa);
    panArquivoRemessa->setText(d.modeloRemessa);
}

bool frmRemes::mfConsistirLancamentos()
{
    const int n = giNivelExperiencia;
    // The list holds the slips of the account's bank only.
    if (!gfConsistirCampoObrigatorio(cboConta, lblConta, n)) return false;
    if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, n)) return false;
    if (!gfConsistirCampoData(txtDataFinal, lblDataFinal, n)) return false;
    if (txtDataInicial->vazia() || txtDataFinal->vazia()) return true;
    return gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, n);
}

void frmRemes::msMontarListaLancamentos()
{
    ui::CursorOcupado ocupado;
    chkTodas->setVisible(false);
    fraProgresso->setVisible(true);
    lstItens->limpar();
    const QList<TituloRemessa> titulos =
        gfListarTitulosRemessa(cboConta->tag().toLong(), dataDaCaixaRemessa(txtDataInicial),
                               dataDaCaixaRemessa(txtDataFinal));
    pgbProgresso->setMaximum(int(titulos.size()) + 1);
    pgbProgresso->setValue(1);
    ui::ProgressoLimitado progresso(QEventLoop::ExcludeUserInputEvents);
    for (int i = 0; i < titulos.size(); ++i) {
        const TituloRemessa& t = titulos[i];
        lstItens->adicionarItem(QStringLiteral("P%1").arg(t.lancamentoID),
                                {QString(), t.cliente, t.cpfCnpj, t.emissao.toString(QStringLiteral("dd/MM/yyyy")),
                                 t.vencimento.toString(QStringLiteral("dd/MM/yyyy")), gfFormatarValor(t.valor)});
        progresso.avancar([&] { pgbProgresso->setValue(i + 2); }, i + 1 == titulos.size());
    }
    chkTodas->setVisible(true);
    fraProgresso->setVisible(false);
}

bool frmRemes::mfConsistir()
{
    const int n = giNivelExperiencia;
    const std::pair<QWidget*, QWidget*> obrigatorios[] = {{cboConta, lblConta},
                                                          {txtCodIntrucao1, lblCodIntrucao1},
                                                          {txtCodIntrucao2, lblCodIntrucao2},
                                                          {txtCodCarteira, lblCodCarteira},
                                                          {txtPasta, lblPasta}};
    for (const auto& [campo, rotulo] : obrigatorios)
        if (!gfConsistirCampoObrigatorio(campo, rotulo, n)) return false;
    const QString pasta = txtPasta->text().trimmed();
    if (QDir(pasta).exists()) {
        gfMarcarCampoCorreto(lblPasta);
        return gfConsistirCampoObrigatorio(txtNomeArquivo, lblNomeArquivo, n);
    }
    const QString texto = QStringLiteral("O diretorio ") + pasta + QStringLiteral(" não foi encontrado.");
    ui::definirCorRotulo(lblPasta, kCorFalhaCampo);
    ui::dialogos().beep();
    gfMostrarMensagemRodape(texto);
    if (n == 1) ui::dialogos().mensagem(texto, ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
    ui::focarSePuder(txtPasta);
    return false;
}

QList<long> frmRemes::titulosEscolhidos() const
{
    // None ticked sends every title listed.
    const bool todos = lstItens->quantidadeMarcados() == 0;
    QList<long> l;
    for (int i = 0; i < lstItens->quantidade(); ++i)
        if (todos || lstItens->marcado(i)) l << lstItens->chave(i).mid(1).toLong();
    return l;
}

void frmRemes::exportar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistir()) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a geração do arquivo remessa ?"), ui::Botoes::SimNao,
                                ui::Icone::Pergunta, gsUsuario)
        != ui::Resposta::Sim)
        return;
    auto avisar = [](const QString& texto) {
        gfMostrarMensagemRodape(texto);
        ui::dialogos().mensagem(texto, ui::Botoes::Ok, ui::Icone::Exclamacao, gsUsuario);
    };
    const QString erroConta = gfConsistirContaRemessa(gfLerContaRemessa(cboConta->tag().toLong()));
    if (!erroConta.isEmpty()) return avisar(erroConta);
    PedidoRemessa p;
    p.contaID = cboConta->tag().toLong();
    p.carteira = txtCodCarteira->text().trimmed();
    p.instrucao1 = txtCodIntrucao1->text().trimmed();
    p.instrucao2 = txtCodIntrucao2->text().trimmed();
    p.titulos = titulosEscolhidos();
    if (p.titulos.isEmpty()) return avisar(QStringLiteral("Nenhum título listado para o arquivo remessa."));
    // Every question comes before the write, none while its transaction is open; the save claims
    // the titles again and leaves out any another workstation sent meanwhile.
    p.reenviar = gfTitulosJaEnviados(p.titulos);
    if (!p.reenviar.isEmpty()) {
        QStringList numeros;
        for (long id : p.reenviar.keys()) numeros << QString::number(id);
        if (ui::dialogos().mensagem(QStringLiteral("Os títulos %1 já foram enviados ao banco em outra remessa. "
                                                   "Enviá-los novamente ?")
                                        .arg(numeros.join(QStringLiteral(", "))),
                                    ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario)
            != ui::Resposta::Sim)
            return;
    }
    p.arquivo = QDir(txtPasta->text().trimmed()).filePath(txtNomeArquivo->text().trimmed());
    p.substituir = gfIdentidadeArquivo(p.arquivo);
    if (!p.substituir.isEmpty()
        && ui::dialogos().mensagem(QStringLiteral("O arquivo %1 já existe. Deseja substituí-lo ?")
                                       .arg(QDir::toNativeSeparators(p.arquivo)),
                                   ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario)
               != ui::Resposta::Sim)
        return;
    QList<long> deixados;
    QStringList avisos; // pending files of the folder published, removed or set aside
    const comum::Resultado r = gfGravarRemessa(p, qint16(tag().toInt()), &deixados, &avisos);
    if (!comum::mostrarResultado(r, this)) return;
    if (!deixados.isEmpty() || !avisos.isEmpty())
        ui::dialogos().mensagem(r.mensagem, ui::Botoes::Ok, ui::Icone::Exclamacao, gsUsuario);
    msLimpar();
}
