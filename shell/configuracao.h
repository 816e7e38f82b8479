#pragma once
// The settings file of the installation (Vantorel.ocx in the program folder), its
// reader and writers, the sealing of the database password kept in it and the
// scrambler of the password in older files.
#include <QString>
#include <functional>
#include <stdexcept>

// Name of the settings file in the program folder.
inline constexpr const char* ksArquivoConfiguracao = "Vantorel.ocx";

// Reads the settings file into gsCaminhoRede, gsCaminhoCep, gsTipoAcesso, gsServidor,
// gsUsuarioBD, gsSenhaBD (as the file holds it: see gfAbrirSenhaBD) and gsDatabase.
// True when read to its end; false, after a message, when empty or unreadable (not a
// regular file, larger than a settings file can be, a read error). A missing file shows
// the set-up window and ends the program (gfEncerrarPrograma).
bool gfLerArquivoConfiguracao();

// Reads settings text already in memory, with the same rules; settings it does not name
// keep their values.
void gfInterpretarConfiguracao(const QString& conteudo);

// Mode 1 scrambles, mode 2 unscrambles, any other mode gives empty text.
// Works on Windows-1252 codes; mode 2 undoes mode 1 for every code from 0 to 254.
QString gfEmbaralharSenha(const QString& chave, const QString& texto, int modo);

// The installation's scrambling key: three upper-case letters, a sealed installation
// setting created on first use (unless criarSeFaltar is false). Throws
// segredos::ErroSegredo when it cannot be had.
QString gfChaveEmbaralhamento(bool criarSeFaltar = true);

// The server password as the settings file holds it: sealed with the installation's
// key (segredos::instalacao().cofre()); an empty password stays empty. Throws
// segredos::ErroSegredo.
QString gfSelarSenhaBD(const QString& senha);
// The password in clear from what the file holds: the sealed form, or the scrambled
// form of older files (mode 2 with gfChaveEmbaralhamento(false)). Throws
// segredos::ErroSegredo when the installation's key is missing or does not open it.
QString gfAbrirSenhaBD(const QString& gravada);

// The writers of the set-up window. Each creates or overwrites the settings file and
// answers false, with the reason in erro, when it could not be written whole.
// arquivoBase: the desktop database file the user chose; its folder goes into
// CAMINHO_REDE and CAMINHO_CEP.
bool gfGravarConfiguracaoAccess(const QString& arquivoBase, QString* erro = nullptr);
// senha as typed; it is sealed (gfSelarSenhaBD), and the file is then readable by
// its owner only.
bool gfGravarConfiguracaoServidor(const QString& database, const QString& servidor,
                                  const QString& usuario, const QString& senha,
                                  bool windowsAutenticacao, QString* erro = nullptr);

// Full path of the settings file.
QString gfCaminhoArquivoConfiguracao();

// --- Hooks the shell installs ---

// Shows the database set-up window frmConBD modally (stopping the splash timer first).
// Without a hook nothing is shown.
void gfDefinirExibicaoConBD(std::function<void()> exibir);
void gfExibirConBD();

// Thrown by gfEncerrarPrograma when the end hook returns (tests install such a hook).
class FimDoPrograma : public std::exception {
public:
    explicit FimDoPrograma(int codigo) : codigo_(codigo) {}
    int codigo() const { return codigo_; }
    const char* what() const noexcept override { return "fim do programa"; }

private:
    int codigo_;
};

// Ends the program: runs the end hook (by default it closes the connection and leaves
// the process with the code), then throws FimDoPrograma if the hook came back.
[[noreturn]] void gfEncerrarPrograma(int codigo = 0);
// nullptr puts the default back.
void gfDefinirEncerramento(std::function<void(int)> encerrar);
