#include "nfe_gerenciador/telas/tests/apoio_telas_nfe.h"

#include "common/email.h"
#include "common/globais.h"
#include "nfe_gerenciador/registro_nfe.h"
#include "nfe_gerenciador/telas/registro_janelas_nfe.h"
#include "platform/nfe/servico/procnfe.h"
#include "platform/registro/registro.h"
#include "platform/ui/janelas.h"
#include "platform/ui/listamarcavel.h"

#include <QPushButton>

namespace nfegerenciador::teste {

namespace {
const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasNFe), true);
}

void TesteTelasNFe::SetUp()
{
    TesteJanela::SetUp();
    ambiente = std::make_unique<sefaz::teste::AmbienteAutoridade>();
    prepararUnidade(conexao(), 7, QStringLiteral("11222333000181"));
    executar(QStringLiteral("UPDATE Pessoa SET NFeSMTP = 'smtp.goiania.com.br', NFeEmail = 'nfe@goiania.com.br', "
                            "NFePortaSMTP = '587', NFeSenha = ?, EmailNFeAutomatico = 1 WHERE PessoaID = 7"),
             {gfSelarSenhaEmail(QStringLiteral("senha-da-caixa"))});
    inserirCliente(conexao(), klCliente, QStringLiteral("Comércio Goiânia Ltda"), QStringLiteral("cliente@goiania.com.br"));

    ParametrosTelaNFe p;
    p.cnpj = QStringLiteral("11222333000181");
    p.uf = QStringLiteral("SP");
    p.estadoIBGE = QStringLiteral("35");
    p.homologacao = true;
    p.numeroCertificado = ambiente->cliente().serie;
    p.autorizacao = ambiente->autoridade().endereco(sefaz::Operacao::Autorizacao);
    p.retAutorizacao = ambiente->autoridade().endereco(sefaz::Operacao::RetAutorizacao);
    p.consultaProtocolo = ambiente->autoridade().endereco(sefaz::Operacao::Consulta);
    p.statusServico = ambiente->autoridade().endereco(sefaz::Operacao::StatusServico);
    p.smtp = QStringLiteral("smtp.goiania.com.br");
    p.emailOrigem = QStringLiteral("nfe@goiania.com.br");
    p.senhaEmail = QStringLiteral("senha-da-caixa");
    p.serie = QStringLiteral("1");
    p.idSerie = QStringLiteral("20");
    p.tipoEmissao = QStringLiteral("1");
    p.tipoImpressao = QStringLiteral("1");
    p.canhoto = QStringLiteral("1");
    p.desconto = QStringLiteral("1");
    p.tamanhoFonte = QStringLiteral("5");
    registro::Registro r;
    ASSERT_TRUE(gfGravarRegistroParametrosNFe(p, r));
    sefaz::definirEnviadorEmail([this](const sefaz::MensagemEmail& m) {
        emails << m;
        return QString();
    });
}

void TesteTelasNFe::TearDown()
{
    sefaz::definirEnviadorEmail({});
    sefaz::definirFabricaServico({});
    ambiente.reset();
    TesteJanela::TearDown();
}

QString TesteTelasNFe::venda(long transacao, long numero, long situacao)
{
    sefaz::teste::DadosNFe d;
    d.numero = numero;
    d.dhEmi = gdtDataTrabalho.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T10:00:00-03:00");
    const QString chave = ambiente->prepararNFe(d);
    inserirVenda(conexao(), transacao, 7, gdtDataTrabalho, 15);
    inserirNota(conexao(), transacao, 7, QString::number(numero).rightJustified(6, u'0'), chave, situacao);
    return chave;
}

frmNFeGerenciador& TesteTelasNFe::gerenciador()
{
    frmNFeGerenciador& g = ui::formulario<frmNFeGerenciador>();
    g.ativar();
    return g;
}

void TesteTelasNFe::marcar(frmNFeGerenciador& g, long transacao)
{
    const int i = g.lstItens->indiceDaChave(QStringLiteral("P") + QString::number(transacao));
    ASSERT_GE(i, 0) << transacao;
    g.lstItens->definirMarcado(i, true);
}

void TesteTelasNFe::esperarJanela(const QString& nome, std::function<void(QDialog&)> olhar, bool continuar)
{
    roteiro().esperarModal(
        [olhar, continuar](QDialog& d) {
            static_cast<ui::Formulario&>(d).ativar();
            if (olhar)
                olhar(d);
            d.findChild<QPushButton*>(continuar ? QStringLiteral("btnProxima") : QStringLiteral("btnCancelar"))->click();
            return 0;
        },
        nome);
}

QString TesteTelasNFe::situacaoNota(long transacao)
{
    return texto(QStringLiteral("SELECT SituacaoID FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(transacao)});
}

} // namespace nfegerenciador::teste
