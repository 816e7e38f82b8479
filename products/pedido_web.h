#pragma once
// An order file of the web store (one order per file, Windows-1252, CR LF): lines 1 to 30 are
// the header by their number (the value after the first ":"), every non-blank line after them
// an item "label: code | ... | price | quantity". The full reading checks every field and
// collects one message per fault, so that the user sees all of a file's faults at once.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace produtos {

// The largest order file read; a bigger one is refused before it is parsed.
inline constexpr qint64 kTamanhoMaximoPedidoWeb = 1024 * 1024;

struct ItemPedidoWeb {
    int linha = 0; // its line in the file
    QString codigo;
    QString textoPreco, textoQuantidade;
    double preco = 0;
    double quantidade = 0;
    long produtoId = 0; // found by the check
};

enum class TipoClienteWeb { Pessoa = 1, Empresa = 2 };

struct PedidoWeb {
    QString codigo{};
    QString textoData{};
    QDate data{};
    QString codigoCliente{};
    int tipo = 0; // the file's 0/1 increased by one: 1 person, 2 company
    QString nome{}, cpf{}, rg{};
    QString cnpj{}, inscricaoEstadual{}, razaoSocial{};
    QString logradouro{}, bairro{}, complemento{}, cidade{}, uf{}, cep{}, email{}, telefone{};
    QString textoFrete{}, textoTotal{}, formaPagamento{};
    QList<ItemPedidoWeb> itens{};

    bool empresa() const { return tipo == int(TipoClienteWeb::Empresa); }
    QString documento() const { return empresa() ? cnpj : cpf; }
    QString nomeCliente() const { return empresa() ? razaoSocial : nome; }
    QString registro() const { return empresa() ? inscricaoEstadual : rg; }
    double frete() const;
};

// What the import screen shows of an order before it is read in full.
struct PreviaPedidoWeb {
    QString numero; // "0####": 123 shows 00123
    QString data;   // dd/mm/yyyy
    QString cliente, total, uf, formaPagamento;
};

struct LeituraPedidoWeb {
    bool ok = false;
    QString erro;       // why the file could not be read at all (no error file then)
    QStringList falhas; // the fields' faults, in the order they are checked
    PedidoWeb pedido;
};

// The file's text as its lines are read: NUL characters as spaces, each line trimmed.
QStringList linhasPedidoWeb(const QString& psTexto);
// Parses the lines; a file without items, an item with fewer than four fields or a client
// type that is no number is not an order (erro set).
LeituraPedidoWeb interpretarPedidoWeb(const QStringList& pvLinhas);
// The preview of the lines' header.
PreviaPedidoWeb previaPedidoWeb(const QStringList& pvLinhas);
// Checks the parsed order: the header's rules, the client's state known in the unit, and each
// item's product (in the current unit), price and quantity. Fills the items' product ids.
QStringList consistirPedidoWeb(PedidoWeb& p);

// Reads and checks a file (size bound, Windows-1252).
LeituraPedidoWeb msLerArquivo(const QString& psArquivo);
PreviaPedidoWeb msLerDadosPedido(const QString& psArquivo);

// The product of the unit with that code; 0 when none.
long mfVerificarProduto(const QString& psCodigo);

// "Erros_" and the order file's name, beside it.
QString arquivoErrosPedidoWeb(const QString& psArquivo);
bool gravarErrosPedidoWeb(const QString& psArquivo, const QStringList& pvFalhas, QString* psErro = nullptr);

} // namespace produtos
