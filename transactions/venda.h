#pragma once
// The working state of the transaction form: the mode it was opened in, the document it
// edits, the texts its header shows, the line, service and installment being entered, the
// values of the item line the form computes on, and the company's own state. The form only
// copies between these and its controls; the saves and loads work on the document.
#include "transactions/documento_venda.h"
#include "transactions/tipos_venda.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace transacoes {

// The mode an opener hands over: the direction (glParametro1), the kind of movement
// (gsParametro1: "V" goods, "S" services, "VS" both, "OV" other movements) and the
// production being turned into an exit (glParametro3). The rest follows from those two,
// so a mode never depends on what another menu left in the shared variables.
struct ModoVenda {
    long senso = kSaida;
    QString tipoMovimento;
    TipoTransacao tipoTransacao = kTipoNenhum;
    OperacaoVenda operacao = kOperacaoNenhuma; // the operation kind the nature lists are filtered by
    TelaVenda tela = kTelaNenhuma;             // the screen whose rights the form checks
    long producaoId = 0;

    bool entrada() const { return senso == kEntrada; }
    bool saida() const { return senso == kSaida; }
    bool servicos() const { return tipoMovimento == QLatin1String("S"); }
    bool conjugada() const { return tipoMovimento == QLatin1String("VS"); }
};

ModoVenda modoDaAbertura(long plSenso, const QString& psTipoMovimento, long plProducaoId);

// The address as the address panel shows it: the stored fields and the district's texts.
struct EnderecoVenda {
    long pessoaEnderecoId = 0;
    QString logradouro;
    QString numero;
    QString complemento;
    QString cep;
    long bairroId = 0;
    QString bairro; // "district - city", as the district combo shows it
    long cidadeId = 0;
    QString cidade;
    long estadoId = 0;
    QString uf;
    QString ddd;
    QString telefone;
    QString pontoReferencia;

    // The stored fields, for the document.
    EnderecoDocumento documento() const;
    static EnderecoVenda doDocumento(const EnderecoDocumento& e, const QString& psBairro, const QString& psCidade);
    bool completo() const { return documento().completo(); }
};

// What the header shows beside the document's ids.
struct TextosCabecalho {
    QString naturezaCodigo;
    QString naturezaDescricao;
    QString condicaoDescricao;
    QString pessoaNome;
    QString pessoaCpfCnpj;
    QString pessoaCodigo;
    QString vendedorNome;
    QString vendedorCpfCnpj;
    QString tabelaDescricao;
    QString bairro; // of the header's address, "district - city"
    QString cidade;
};

// The product line being entered or changed on the items tab.
struct LinhaProdutoVenda : ProdutoDocumento {
    QString descricao;
    QString naturezaTexto; // CFOP code, " - " and description
    QString gradeDescricao;
    bool pedeDescricaoComplementar = false;
    double estoque = 0;
};

// The service line being entered or changed on the services tab.
struct LinhaServicoVenda : ServicoDocumento {
    QString codigo;
    QString descricao;
};

// What the items tab keeps between its lines.
struct EdicaoLinha {
    // The calculation mode: bases and ICMS-ST typed (entries, F3 on exits) or computed.
    bool basesDigitadas = false;
};

// Everything the form works on.
struct Venda {
    ModoVenda modo;
    DocumentoVenda documento;
    TextosCabecalho textos;
    LinhaProdutoVenda linha;
    LinhaServicoVenda servico;
    ParcelaVenda pagamento;
    EdicaoLinha edicao;
    QString ufUnidade; // the current unit's own state
    long estadoUnidade = 0;
    qint16 permissao = 0; // the write permission of the form's screen

    CabecalhoVenda& cabecalho() { return documento.cabecalho; }
    const CabecalhoVenda& cabecalho() const { return documento.cabecalho; }
};

// The mode, and a new document of its direction and kind.
void definirModo(Venda& v, const ModoVenda& m);

// The header's address with the texts the panel shows, and back.
EnderecoVenda enderecoDoCabecalho(const Venda& v);
void definirEnderecoCabecalho(Venda& v, const EnderecoVenda& e);

inline bool serieEscrita(const Venda& v) { return serieEscrita(v.documento.cabecalho); }
inline bool condicaoHabilitada(const Venda& v) { return v.modo.saida(); }
inline bool fonteNegocioHabilitada(const Venda& v) { return v.modo.saida(); }

} // namespace transacoes
