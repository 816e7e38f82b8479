#pragma once
// What the tests of the natures, payment conditions and withholding texts share:
// the test database, a main window double, a connection that records what the
// saves send (and may refuse one statement), and the rows the registers name.
#include "common/globais.h"
#include "common/nulos.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"
#include "schema/fixture/basedados_teste.h"
#include "transactions/condicao_pagamento.h"
#include "transactions/natureza.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

namespace transacoes::teste {

class JanelaPrincipalTeste : public ui::ServicosJanelaPrincipal {
public:
    void definirTextoRodape(const QString& texto) override { rodape = texto; }
    QString textoRodape() const override { return rodape; }
    long unidadeAtual() const override { return unidade; }
    QString nomeUnidadeAtual() const override { return {}; }
    void definirCursorOcupado(bool) override {}
    void habilitarMenu(const QString&, bool) override {}
    bool menuHabilitado(const QString&) const override { return true; }
    void habilitarBotao(int, bool) override {}
    bool botaoHabilitado(int) const override { return true; }

    QString rodape;
    long unidade = 7;
};

// goConexao seen through a test: every statement and transaction step is recorded
// ("BEGIN", "COMMIT", "ROLLBACK" and the statements' text), and a statement that
// the filter picks fails as the database would refuse it.
class ConexaoGravada : public db::Conexao {
public:
    explicit ConexaoGravada(std::unique_ptr<db::Conexao> real) : real_(std::move(real)) {}
    std::unique_ptr<db::Conexao> devolver() { return std::move(real_); }

    db::Dialeto dialeto() const override { return real_->dialeto(); }
    QString tipoAcesso() const override { return real_->tipoAcesso(); }
    int executar(const QString& sql, const QVariantList& p) override
    {
        passos << sql;
        if (recusar && recusar(sql))
            throw db::ErroBD(db::TipoErro::Integridade, QStringLiteral("comando recusado pelo teste"));
        return real_->executar(sql, p);
    }
    db::Recordset consultar(const QString& sql, const QVariantList& p, db::Cursor cursor) override
    {
        return real_->consultar(sql, p, cursor);
    }
    void iniciarTransacao() override
    {
        passos << QStringLiteral("BEGIN");
        real_->iniciarTransacao();
    }
    void confirmar() override
    {
        passos << QStringLiteral("COMMIT");
        real_->confirmar();
    }
    void desfazer() override
    {
        passos << QStringLiteral("ROLLBACK");
        real_->desfazer();
    }
    bool emTransacao() const override { return real_->emTransacao(); }
    void fechar() override { real_->fechar(); }
    bool aberta() const override { return real_->aberta(); }

    QStringList passos;
    std::function<bool(const QString&)> recusar;

private:
    std::unique_ptr<db::Conexao> real_;
};

// Rows of the test database the registers choose from.
inline constexpr long kContaVendas = 1;  // PlanoConta, SensoPlanoID 1
inline constexpr long kContaCompras = 2; // PlanoConta, SensoPlanoID 2
inline constexpr long kPisNormal = 1;    // P01
inline constexpr long kCofinsNormal = 1;
inline constexpr long kIpiSaidaTributada = 50;    // I50, group 1
inline constexpr long kEnquadramentoGrupo1 = 126; // "999", the one of group 1
inline constexpr long kCaixa = 1;                 // the cash box of the head office
inline constexpr long kBancoBrasil = 9;           // a bank party (role 7)
inline constexpr long kCentroCustoGeral = 1;

class TesteTransacoes : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        ui::definirServicos(&janela);
    }
    void TearDown() override
    {
        if (gravada) goConexao = gravada->devolver();
        gravada = nullptr;
        ui::definirServicos(nullptr);
        TesteComBaseDados::TearDown();
    }

    void sql(const QString& comando, const QVariantList& p = {}) { conexao().executar(comando, p); }
    // First column of the first row; an invalid value without rows or for Null.
    QVariant valor(const QString& consulta, const QVariantList& p = {})
    {
        db::Recordset rs = conexao().consultar(consulta, p);
        return rs.eof() || rs.campo(0).isNull() ? QVariant() : rs.campo(0).variant();
    }
    long numero(const QString& consulta, const QVariantList& p = {}) { return valor(consulta, p).toLongLong(); }

    // Records what reaches the database from here on; undone by TearDown.
    ConexaoGravada& gravarPassos()
    {
        gravada = new ConexaoGravada(std::move(goConexao));
        goConexao.reset(gravada);
        return *gravada;
    }

    // A nature of sales with every list chosen.
    static Natureza naturezaVenda(const QString& codigo, const QString& descricao)
    {
        Natureza n;
        n.codigo = codigo;
        n.descricao = descricao;
        n.abreviacao = QStringLiteral("Venda");
        n.classificacao = QStringLiteral("Venda de mercadoria adquirida de terceiros");
        n.planoContaID = kContaVendas;
        n.tributacaoPISID = kPisNormal;
        n.tributacaoCOFINSID = kCofinsNormal;
        n.tributacaoIPIID = kIpiSaidaTributada;
        n.tributacaoIPIEnqID = kEnquadramentoGrupo1;
        n.pisAliquota = 1.65;
        n.cofinsAliquota = 7.6;
        return n;
    }

    // A bank account of the current unit at the given bank.
    long contaCorrente(long id, const QString& agencia, const QString& numeroConta)
    {
        sql(QStringLiteral("INSERT INTO ContaMovimento (ContaMovimentoID, PessoaID, Agencia, Numero, "
                           "UnidadeOperacionalID, ContaInvestimento, Desativada) VALUES (?, ?, ?, ?, 7, 0, 0)"),
            {qlonglong(id), qlonglong(kBancoBrasil), agencia, numeroConta});
        return id;
    }

    // A card administrator (a party with role 8).
    long administradora(long id, const QString& nome)
    {
        sql(QStringLiteral("INSERT INTO Pessoa (UnidadeOperacionalID, PessoaID, TipoPessoaID, SituacaoID, Nome) "
                           "VALUES (7, ?, 2, 1, ?)"),
            {qlonglong(id), nome});
        sql(QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, 8)"),
            {qlonglong(id)});
        return id;
    }

    // A sale of the company's own party (7) that names the nature and condition.
    void transacao(long id, long naturezaID, long condicaoID, double total = 0)
    {
        sql(QStringLiteral("INSERT INTO Transacao (TransacaoID, TipoTransacaoID, SituacaoID, SensoID, Data, NaturezaID, "
                           "CondicaoPagamentoID, TipoLancamentoID, PessoaID, UnidadeOperacionalID, CentroCustoID, "
                           "ValorTotalTransacao) VALUES (?, 1, 1, 2, '2024-03-01', ?, ?, ?, 7, 7, 1, ?)"),
            {qlonglong(id), qlonglong(naturezaID), condicaoID ? QVariant(qlonglong(condicaoID)) : QVariant(),
             condicaoID ? valor(QStringLiteral("SELECT TipoLancamentoID FROM CondicaoPagamento WHERE "
                                               "CondicaoPagamentoID = ?"),
                                {qlonglong(condicaoID)})
                        : QVariant(),
             total});
    }

    JanelaPrincipalTeste janela;
    ConexaoGravada* gravada = nullptr;
};

} // namespace transacoes::teste
