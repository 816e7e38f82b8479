// The billing windows as a user drives them: the contracts' monthly run (list, question, run,
// summary) and the fixed monthly services' run over the ticked clients.
#include "contracts/aprovacao_contrato.h"
#include "contracts/configuracao_contrato.h"
#include "contracts/objetos_contrato.h"
#include "contracts/servicos.h"
#include "contracts/telas/frmSerMe.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"
#include "schema/fixture/janela_teste.h"
#include "transactions/tests/venda_teste.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using ui::teste::clicar;

namespace {

// The screens are named once, by servicos_telas_test.cpp.

class TelasFaturamento : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        dados = std::make_unique<transacoes::teste::DadosVenda>(conexao());
        dados->preparar();
        executar("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
                 "(1, 'Unidade', 'UN', 7)");
        executar("INSERT INTO GrupoServico (GrupoServicoID, Descricao, UnidadeOperacionalID) VALUES (2, 'Locação', 7)");
        executar("INSERT INTO SubGrupoServico (SubGrupoServicoID, GrupoServicoID, Descricao, UnidadeOperacionalID) "
                 "VALUES (5, 2, 'Equipamentos', 7)");
        contratos::Servico s;
        s.codigo = QStringLiteral("101");
        s.descricao = QStringLiteral("Locação de purificador");
        s.subGrupoId = 5;
        s.unidadeId = 1;
        s.naturezaId = dados->naturezas["5933"];
        s.centroCustoId = 1;
        s.tipoServicoId = 1;
        s.valor = 150;
        s.iss = 2;
        ASSERT_EQ(contratos::gravarServico(s, 7, 1), 0);
        servico = s.id;
        executar("INSERT INTO TipoObjeto (TipoObjetoID, Descricao, Campo01, Campo02, UnidadeOperacionalID) VALUES "
                 "(1, 'Purificador', 'Série', 'Modelo', 7)");
        executar("INSERT INTO ConfiguracaoContrato (ConfiguracaoContratoID, GrupoTrabalho) VALUES (7, 1)");
    }

    // An approved contract of the São Paulo client: 150,00 x 2 a month from 10/04/2024.
    void contratoAprovado()
    {
        contratos::Contrato c;
        c.clienteId = transacoes::teste::kCliente;
        c.vendedorId = transacoes::teste::kVendedor;
        c.periodicidadeId = 1;
        c.tipoLancamentoId = 3;
        c.centroCustoId = 1;
        c.parcelas = 3;
        c.primeiraParcela = QDate(2024, 4, 10);
        c.dataContrato = QDate(2024, 1, 15);
        c.inicioVigencia = QDate(2024, 3, 1);
        c.finalVigencia = contratos::mfPegarDataFinalVigencia(c.inicioVigencia, 1);
        ASSERT_TRUE(contratos::msInserir(c, contratos::kGrupoObjetos, 1).ok);
        contratos::ObjetoContrato o;
        o.tipoObjetoId = 1;
        o.servicoId = servico;
        o.valorUnitario = 150;
        o.quantidade = 2;
        contratos::calcularTotaisObjeto(o);
        ASSERT_TRUE(contratos::gravarObjeto(c, o, 1).ok);
        contratos::DadosAprovacao d;
        d.tipoLancamentoId = 3;
        d.centroCustoId = 1;
        d.clienteId = c.clienteId;
        d.nomeCliente = QStringLiteral("Cliente de São Paulo");
        d.dataContrato = c.dataContrato;
        d.figura = 300;
        ASSERT_TRUE(contratos::msAprovarContrato(c.id, d, 1).ok);
    }

    std::unique_ptr<transacoes::teste::DadosVenda> dados;
    long servico = 0;
};

TEST_F(TelasFaturamento, ContratosListadosPerguntadosEFaturados)
{
    contratoAprovado();
    auto& f = ui::formulario<frmSerMe>();
    ui::teste::mostrar(&f);
    f.ativar();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Processamento de Serviços Mensais"));
    EXPECT_EQ(f.txtDataEmissao->text(), QStringLiteral("01/03/2024"));
    EXPECT_FALSE(f.btnProcessar->isEnabled());
    EXPECT_FALSE(f.cliente.cmbCliente->isEnabled());

    // The period may not start before the emission date.
    f.txtDataEmissao->definirTexto(QStringLiteral("02/04/2024"));
    f.txtDataInicial->definirTexto(QStringLiteral("01/04/2024"));
    f.txtDataFinal->definirTexto(QStringLiteral("30/04/2024"));
    clicar(f.btnGerar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo Data Emissão deve ser selecionado."));
    EXPECT_EQ(f.grdContrato->linhas(), 1);

    f.txtDataEmissao->definirTexto(QStringLiteral("01/04/2024"));
    clicar(f.btnGerar);
    ASSERT_EQ(f.grdContrato->linhas(), 2);
    EXPECT_EQ(f.grdContrato->textoMatriz(0, 3), QStringLiteral("Dt Vencto"));
    EXPECT_EQ(f.grdContrato->textoMatriz(1, 1), QStringLiteral("1"));
    EXPECT_EQ(f.grdContrato->textoMatriz(1, 3), QStringLiteral("10/04/2024"));
    EXPECT_EQ(f.grdContrato->textoMatriz(1, 4), QStringLiteral("300,00"));
    EXPECT_EQ(f.grdContrato->textoMatriz(1, 5), QStringLiteral("Cliente de São Paulo"));
    ASSERT_TRUE(f.btnProcessar->isEnabled());

    f.chkIncluirNumeroContrato->setChecked(true);
    roteiro().esperarMensagemContendo(QStringLiteral("Confirma a geração da prestação de serviços ?"),
                                      ui::Resposta::Sim);
    clicar(f.btnProcessar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao WHERE Data = '2024-04-01'"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID IS NOT NULL"), 1);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("1 parcela(s) faturada(s)."));
    EXPECT_FALSE(f.btnProcessar->isEnabled());

    // Listed again: nothing left to bill.
    clicar(f.btnGerar);
    EXPECT_EQ(f.grdContrato->linhas(), 1);
    EXPECT_FALSE(f.btnProcessar->isEnabled());
}

} // namespace
