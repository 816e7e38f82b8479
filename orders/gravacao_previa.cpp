#include "orders/gravacao_previa.h"

#include "calc/consultas.h"
#include "common/direitos_tela.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "orders/aprovacao_pedido.h"
#include "orders/ordem_servico.h"
#include "orders/recalculo_previa.h"
#include "platform/db/conexao.h"
#include "transactions/valores_parametro.h"

namespace pedidos {

namespace {

using transacoes::textoOuNulo;

QVariant chaveOuNulo(long id) { return id > 0 ? QVariant(qlonglong(id)) : QVariant(); }
// The company's own units are parties with negative ids: only 0 means no client.
QVariant clienteOuNulo(long id) { return id != 0 ? QVariant(qlonglong(id)) : QVariant(); }

inline const QString kSucesso = QStringLiteral("Gravação efetuada com êxito.");

// A new party: the client frame's data, the client role and its PessoaCliente row.
int inserirPessoa(Previa& p, qint16 piPermissao)
{
    const ClientePrevia& c = p.cliente;
    const long unidade = calc::unidadeAtual();
    long chave = 0;
    int r = gfInserirComNovoID(
        QStringLiteral("Pessoa"),
        [&](long id) {
            return gfExecutarSQL(QStringLiteral(
                                     "INSERT INTO Pessoa (PessoaID, UnidadeOperacionalID, Nome, NomeFantasia, "
                                     "AtividadeComercialID, SituacaoID, CpfCnpj, TipoPessoaID, Email, DataInclusao, "
                                     "UsuarioInclusao, Desabilitado) VALUES (?, ?, ?, ?, Null, 1, ?, ?, ?, ?, ?, 0)"),
                                 piPermissao, false,
                                 {qlonglong(id), qlonglong(unidade), textoOuNulo(c.nome), textoOuNulo(c.nome),
                                  textoOuNulo(c.cpfCnpj), c.tipoPessoa, textoOuNulo(c.email), gdtDataTrabalho,
                                  qlonglong(glUsuarioID)});
        },
        &chave);
    if (r != kSqlExecutado) return r;
    p.cliente.pessoaId = chave;
    r = gfExecutarSQL(QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, 1)"),
                      piPermissao, false, {qlonglong(chave)});
    if (r != kSqlExecutado) return r;
    return gfExecutarSQL(
        QStringLiteral("INSERT INTO PessoaCliente (UnidadeOperacionalID, PessoaID, CentroCustoID, DescontoPadrao, "
                       "AtividadeComercialID, DescontoPadraoBaseICMS, DescontoPadraoBaseIPI) VALUES (?, ?, ?, 0, "
                       "Null, 0, 0)"),
        piPermissao, false, {qlonglong(unidade), qlonglong(chave), qlonglong(p.cabecalho().centroCustoId)});
}

int alterarPessoa(const Previa& p, qint16 piPermissao)
{
    const ClientePrevia& c = p.cliente;
    return gfExecutarSQL(QStringLiteral("UPDATE Pessoa SET TipoPessoaID = ?, CpfCnpj = ?, Nome = ?, NomeFantasia = ?, "
                                        "Email = ? WHERE PessoaID = ?"),
                         piPermissao, false,
                         {c.tipoPessoa, textoOuNulo(c.cpfCnpj), textoOuNulo(c.nome), textoOuNulo(c.nome.left(50)),
                          textoOuNulo(c.email), qlonglong(c.pessoaId)});
}

// The party's commercial address: rewritten when it has one, else registered.
int gravarEndereco(Previa& p, qint16 piPermissao)
{
    transacoes::EnderecoDocumento& e = p.cabecalho().endereco;
    const QVariantList valores{textoOuNulo(e.logradouro), textoOuNulo(e.numero),   textoOuNulo(e.complemento),
                               textoOuNulo(e.cep),        chaveOuNulo(e.bairroId), textoOuNulo(e.telefone)};
    if (e.pessoaEnderecoId > 0)
        return gfExecutarSQL(QStringLiteral("UPDATE PessoaEndereco SET Logradouro = ?, Numero = ?, Complemento = ?, "
                                            "Cep = ?, BairroID = ?, Telefone1 = ? WHERE PessoaEnderecoID = ?"),
                             piPermissao, false, valores + QVariantList{qlonglong(e.pessoaEnderecoId)});
    long chave = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("PessoaEndereco"),
        [&](long id) {
            return gfExecutarSQL(
                QStringLiteral("INSERT INTO PessoaEndereco (PessoaEnderecoID, UnidadeOperacionalID, PessoaID, "
                               "TipoEnderecoID, Logradouro, Numero, Complemento, Cep, BairroID, Telefone1) VALUES (?, "
                               "?, ?, 2, ?, ?, ?, ?, ?, ?)"),
                piPermissao, false,
                QVariantList{qlonglong(id), qlonglong(calc::unidadeAtual()), qlonglong(p.cliente.pessoaId)} + valores);
        },
        &chave);
    if (r == kSqlExecutado) e.pessoaEnderecoId = chave;
    return r;
}

// The party and its address, as far as the draft may write them.
int gravarCliente(Previa& p, qint16 piPermissaoPessoa)
{
    const long pessoa = p.cliente.pessoaId;
    int r = kSqlExecutado;
    if (pessoa == 0) {
        // A walk-in client is registered only with the party register's right: its refusal
        // stops the save.
        r = inserirPessoa(p, piPermissaoPessoa);
        if (r == kSqlExecutado) r = gravarEndereco(p, piPermissaoPessoa);
    } else if (!pessoaDaEmpresa(pessoa) && piPermissaoPessoa != 0) {
        r = alterarPessoa(p, piPermissaoPessoa);
        if (r == kSqlExecutado) r = gravarEndereco(p, piPermissaoPessoa);
    }
    if (r == kSqlExecutado) p.cabecalho().pessoaId = p.cliente.pessoaId;
    return r;
}

QVariant dataOuNula(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

int inserirNumero(Previa& p, qint16 piPermissao)
{
    const ModoPrevia& m = p.modo;
    const long unidade = calc::unidadeAtual();
    const long centro = p.cabecalho().centroCustoId;
    const QVariant validade = dataOuNula(p.dataValidade);
    long chave = 0;
    const int r = gfInserirComNovoID(
        m.tabelaNumero(),
        [&](long id) {
            if (m.proposta())
                return gfExecutarSQL(QStringLiteral("INSERT INTO Orcamento (OrcamentoID, UnidadeOperacionalID, "
                                                    "CentroCustoID, DataValidade) VALUES (?, ?, ?, ?)"),
                                     piPermissao, false,
                                     {qlonglong(id), qlonglong(unidade), qlonglong(centro), validade});
            if (m.pedido())
                return gfExecutarSQL(QStringLiteral("INSERT INTO Pedido (PedidoID, UnidadeOperacionalID, "
                                                    "CentroCustoID, SituacaoID) VALUES (?, ?, ?, 7)"),
                                     piPermissao, false, {qlonglong(id), qlonglong(unidade), qlonglong(centro)});
            return inserirOrdemServico(p, id, piPermissao);
        },
        &chave);
    if (r == kSqlExecutado) {
        p.numero = chave;
        if (m.pedido()) p.situacaoPedido = kPedidoEmAndamento;
    }
    return r;
}

int alterarNumero(const Previa& p, qint16 piPermissao)
{
    const ModoPrevia& m = p.modo;
    const qlonglong centro = p.cabecalho().centroCustoId;
    if (m.proposta())
        return gfExecutarSQL(QStringLiteral(
                                 "UPDATE Orcamento SET CentroCustoID = ?, DataValidade = ? WHERE OrcamentoID = ?"),
                             piPermissao, false, {centro, dataOuNula(p.dataValidade), qlonglong(p.numero)});
    if (m.ordemServico()) return alterarOrdemServico(p, piPermissao);
    return gfExecutarSQL(QStringLiteral("UPDATE %1 SET CentroCustoID = ? WHERE %2 = ?")
                             .arg(m.tabelaNumero(), m.colunaNumero()),
                         piPermissao, false, {centro, qlonglong(p.numero)});
}

// The header columns both the insert and the update write, in this order.
QVariantList valoresCabecalho(const Previa& p)
{
    const transacoes::CabecalhoVenda& c = p.cabecalho();
    const bool venda = p.modo.venda();
    const QString observacao = p.observacao.trimmed();
    return {qlonglong(c.centroCustoId),
            c.data,
            clienteOuNulo(c.pessoaId),
            chaveOuNulo(c.endereco.pessoaEnderecoId),
            chaveOuNulo(p.situacaoId),
            chaveOuNulo(c.fonteNegocioId),
            chaveOuNulo(p.planoContaId),
            chaveOuNulo(c.vendedorId),
            textoOuNulo(p.prazoEntrega),
            chaveOuNulo(c.tipoLancamentoId),
            venda ? QVariant() : textoOuNulo(p.condicaoTexto),
            venda && c.condicaoPagamentoId != 0 ? QVariant(qlonglong(c.condicaoPagamentoId)) : QVariant(),
            observacao.isEmpty() ? QStringLiteral(".") : observacao};
}

int inserirCabecalho(Previa& p, qint16 piPermissao)
{
    const ModoPrevia& m = p.modo;
    long chave = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("PreviaTransacao"),
        [&](long id) {
            return gfExecutarSQL(
                QStringLiteral("INSERT INTO PreviaTransacao (CentroCustoID, DataInclusao, ClienteID, "
                               "EnderecoClienteID, SituacaoID, FonteNegocioID, PlanoContaID, VendedorID, "
                               "PrazoEntrega, TipoLancamentoID, CondicaoPagamento, CondicaoPagamentoID, Descricao, "
                               "PreviaTransacaoID, UnidadeOperacionalID, TipoPreviaTransacaoID, SensoID, %1) VALUES "
                               "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                    .arg(m.colunaNumero()),
                piPermissao, false,
                valoresCabecalho(p)
                    + QVariantList{qlonglong(id), qlonglong(calc::unidadeAtual()), qlonglong(m.tipoPrevia()),
                                   qlonglong(m.senso), qlonglong(p.numero)});
        },
        &chave);
    if (r == kSqlExecutado) p.cabecalho().transacaoId = chave;
    return r;
}

int alterarCabecalho(const Previa& p, qint16 piPermissao)
{
    return gfExecutarSQL(
        QStringLiteral("UPDATE PreviaTransacao SET CentroCustoID = ?, DataInclusao = ?, ClienteID = ?, "
                       "EnderecoClienteID = ?, SituacaoID = ?, FonteNegocioID = ?, PlanoContaID = ?, VendedorID = ?, "
                       "PrazoEntrega = ?, TipoLancamentoID = ?, CondicaoPagamento = ?, CondicaoPagamentoID = ?, "
                       "Descricao = ? WHERE PreviaTransacaoID = ?"),
        piPermissao, false, valoresCabecalho(p) + QVariantList{qlonglong(p.id())});
}

} // namespace

qint16 permissaoCadastroPessoas()
{
    if (glGrupoUsuarioID == klGrupoAdministrador) return 1;
    return gfLerDireitoTelaPorNome(glGrupoUsuarioID, QStringLiteral("frmcli")).gravar ? 1 : 0;
}

comum::Resultado consistirPrevia(const Previa& p)
{
    if (p.cliente.nome.trimmed().isEmpty())
        return comum::Resultado::falha(QStringLiteral("O campo \"Nome\" precisa ser informado."),
                                       QStringLiteral("cmbCliente"));
    if (p.cabecalho().endereco.bairroId <= 0 && !pessoaDaEmpresa(p.cliente.pessoaId))
        return comum::Resultado::falha(QStringLiteral("\"Bairro\" precisa ser escolhido na lista."),
                                       QStringLiteral("cmbBairro"));
    if (p.cabecalho().centroCustoId <= 0)
        return comum::Resultado::falha(QStringLiteral("\"C. Custo\" precisa ser escolhido na lista."),
                                       QStringLiteral("cmbCentroCusto"));
    return comum::Resultado::sucesso();
}

comum::Resultado gravarPrevia(Previa& p, qint16 piPermissao, qint16 piPermissaoPessoa)
{
    const comum::Resultado falhas = consistirPrevia(p);
    if (!falhas) return falhas;
    const bool aprovar = p.modo.pedido() && p.situacaoId == kAprovado;
    // An order gets its number on its first save: before it, it has nothing to approve.
    if (aprovar && p.nova()) return comum::Resultado::emCaixa(kErroAprovarPedido, comum::Caixa::Erro);
    Previa gravada = p;
    bool aprovacaoFalhou = false;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        int passo = gravarCliente(gravada, piPermissaoPessoa);
        if (passo == kSqlExecutado) {
            if (gravada.nova()) {
                passo = inserirNumero(gravada, piPermissao);
                if (passo == kSqlExecutado) passo = inserirCabecalho(gravada, piPermissao);
            } else {
                passo = alterarNumero(gravada, piPermissao);
                if (passo == kSqlExecutado) passo = alterarCabecalho(gravada, piPermissao);
            }
        }
        if (passo == kSqlExecutado) passo = atualizarPrevia(gravada, piPermissao);
        if (passo == kSqlExecutado && aprovar) {
            passo = reservarPedido(gravada, piPermissao);
            aprovacaoFalhou = passo != kSqlExecutado;
        }
        return comum::resultadoSql(passo);
    });
    if (!r) {
        if (aprovacaoFalhou) return comum::Resultado::emCaixa(kErroAprovarPedido, comum::Caixa::Erro);
        return r;
    }
    if (aprovar) gravada.situacaoPedido = kAprovado;
    p = gravada;
    return comum::Resultado::sucesso(kSucesso);
}

comum::Resultado excluirPrevia(Previa& p, qint16 piPermissao)
{
    if (p.nova()) return comum::Resultado::falha(comum::kErroGravacao);
    if (p.modo.pedido() && p.situacaoPedido == kAprovado && p.modo.venda())
        return comum::Resultado::falha(kPedidoAprovadoNaoExclui);
    const QVariantList id{qlonglong(p.id())};
    const QString equipamentos = QStringLiteral(
        "SELECT PreviaTransacaoEquipamentoID FROM PreviaTransacaoEquipamento WHERE PreviaTransacaoID = ?");
    const QString servicos =
        QStringLiteral("SELECT PreviaTransacaoServicoID FROM PreviaTransacaoServico WHERE PreviaTransacaoID = ?");
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        int passo = gfExecutarSQL(QStringLiteral("DELETE FROM PreviaControleServico WHERE PreviaTransacaoEquipamentoID "
                                                 "IN (%1) OR PreviaTransacaoServicoID IN (%2)")
                                      .arg(equipamentos, servicos),
                                  piPermissao, false, id + id);
        const char* tabelas[] = {"PreviaTransacaoProduto", "PreviaTransacaoServico", "PreviaTransacaoParcela",
                                 "PreviaTransacaoEquipamento", "PreviaTransacao"};
        for (const char* t : tabelas) {
            if (passo != kSqlExecutado) break;
            passo = gfExecutarSQL(QStringLiteral("DELETE FROM %1 WHERE PreviaTransacaoID = ?").arg(QLatin1String(t)),
                                  piPermissao, false, id);
        }
        if (passo == kSqlExecutado)
            passo = gfExecutarSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                      .arg(p.modo.tabelaNumero(), p.modo.colunaNumero()),
                                  piPermissao, false, {qlonglong(p.numero)});
        return comum::resultadoSql(passo);
    });
    if (!r) return r;
    p = novaPrevia(p.modo);
    return comum::Resultado::sucesso(kSucesso);
}

} // namespace pedidos
