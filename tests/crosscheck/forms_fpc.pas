{ The Free Pascal side of the form-streaming cross-check (scripts/check-forms-crosscheck.sh):
  Free Pascal's own classes unit used as a black box, with the same command line as
  vyr_forms_crosscheck (forms_crosscheck.cpp):
    t2b IN OUT   ObjectTextToBinary
    b2t IN OUT   ObjectBinaryToText
    write OUT    a form of two TCrossWidget components, written with WriteComponent
    read IN      reads such a form with ReadComponent and prints every property, one a line }
program forms_fpc;
{$mode objfpc}{$H+}
uses Classes, SysUtils;

type
  TTestShape = (shNone, shCircle, shSquare, shTriangle);
  TTestShapes = set of TTestShape;

  TCrossWidget = class(TComponent)
  private
    FCount: Integer;
    FEnabled: Boolean;
    FSeparator: Char;
    FShape: TTestShape;
    FShapes: TTestShapes;
    FScale: Double;
    FCaption: string;
    FBig: Int64;
    FLevel: Byte;
    FOnChange: TNotifyEvent;
  public
    constructor Create(AOwner: TComponent); override;
  published
    property Count: Integer read FCount write FCount;
    property Enabled: Boolean read FEnabled write FEnabled default True;
    property Separator: Char read FSeparator write FSeparator default '.';
    property Shape: TTestShape read FShape write FShape default shNone;
    property Shapes: TTestShapes read FShapes write FShapes default [];
    property Scale: Double read FScale write FScale;
    property Caption: string read FCaption write FCaption;
    property Big: Int64 read FBig write FBig;
    property Level: Byte read FLevel write FLevel default 0;
    property OnChange: TNotifyEvent read FOnChange write FOnChange;
  end;

  { The root: owns the widgets, writes them as nested objects, publishes the handler. }
  TCrossForm = class(TComponent)
  protected
    procedure GetChildren(Proc: TGetChildProc; Root: TComponent); override;
  published
    procedure WidgetChanged(Sender: TObject);
  end;

constructor TCrossWidget.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FEnabled := True;
  FSeparator := '.';
end;

procedure TCrossForm.GetChildren(Proc: TGetChildProc; Root: TComponent);
var
  I: Integer;
begin
  for I := 0 to ComponentCount - 1 do Proc(Components[I]);
end;

procedure TCrossForm.WidgetChanged(Sender: TObject);
begin
end;

function Hex(const S: string): string;
var
  I: Integer;
begin
  Result := '';
  for I := 1 to Length(S) do Result := Result + IntToHex(Ord(S[I]), 2);
end;

procedure PrintWidget(Form: TCrossForm; W: TCrossWidget);
var
  D: Double;
  Bits: QWord absolute D;
  S: string;
  Sh: TTestShape;
  M: TMethod;
begin
  WriteLn(W.Name, '.Count=', W.Count);
  WriteLn(W.Name, '.Enabled=', BoolToStr(W.Enabled, 'True', 'False'));
  WriteLn(W.Name, '.Separator=', Ord(W.Separator));
  WriteStr(S, W.Shape);
  WriteLn(W.Name, '.Shape=', S);
  S := '';
  for Sh := Low(TTestShape) to High(TTestShape) do
    if Sh in W.Shapes then
    begin
      if S <> '' then S := S + ',';
      S := S + IntToStr(Ord(Sh));
    end;
  WriteLn(W.Name, '.Shapes=', S);
  D := W.Scale;
  WriteLn(W.Name, '.Scale=', IntToHex(Bits, 16));
  WriteLn(W.Name, '.Caption=', Hex(W.Caption));
  WriteLn(W.Name, '.Big=', W.Big);
  WriteLn(W.Name, '.Level=', W.Level);
  M := TMethod(W.OnChange);
  if M.Code = nil then S := '' else S := Form.MethodName(M.Code);
  WriteLn(W.Name, '.OnChange=', S);
end;

procedure WriteForm(const FileName: string);
var
  Form: TCrossForm;
  A, B: TCrossWidget;
  Out: TFileStream;
begin
  Form := TCrossForm.Create(nil);
  try
    Form.Name := 'CrossForm';
    A := TCrossWidget.Create(Form);
    A.Name := 'A';
    A.Tag := -7;
    A.Count := 300;
    A.Enabled := False;
    A.Separator := ';';
    A.Shape := shTriangle;
    A.Shapes := [shNone, shSquare];
    A.Scale := 2.5;
    A.Caption := 'It''s'#13#10'here';
    A.Big := Int64(5) shl 32;
    A.Level := 200;
    A.OnChange := @Form.WidgetChanged;
    B := TCrossWidget.Create(Form);
    B.Name := 'B';
    B.Big := 1;  { an Int64 of 0 Free Pascal writes, the platform skips: see docs/host-streaming.md }
    Out := TFileStream.Create(FileName, fmCreate);
    try
      Out.WriteComponent(Form);
    finally
      Out.Free;
    end;
  finally
    Form.Free;
  end;
end;

procedure ReadForm(const FileName: string);
var
  Form: TCrossForm;
  Inp: TFileStream;
  I: Integer;
begin
  Form := TCrossForm.Create(nil);
  try
    Inp := TFileStream.Create(FileName, fmOpenRead);
    try
      Inp.ReadComponent(Form);
    finally
      Inp.Free;
    end;
    WriteLn('Root=', Form.Name);
    for I := 0 to Form.ComponentCount - 1 do
      PrintWidget(Form, Form.Components[I] as TCrossWidget);
  finally
    Form.Free;
  end;
end;

procedure Convert(ToBinary: Boolean; const InName, OutName: string);
var
  Inp, Outp: TFileStream;
begin
  Inp := TFileStream.Create(InName, fmOpenRead);
  try
    Outp := TFileStream.Create(OutName, fmCreate);
    try
      if ToBinary then ObjectTextToBinary(Inp, Outp) else ObjectBinaryToText(Inp, Outp);
    finally
      Outp.Free;
    end;
  finally
    Inp.Free;
  end;
end;

begin
  RegisterClass(TCrossWidget);
  try
    if (ParamCount = 3) and (ParamStr(1) = 't2b') then Convert(True, ParamStr(2), ParamStr(3))
    else if (ParamCount = 3) and (ParamStr(1) = 'b2t') then Convert(False, ParamStr(2), ParamStr(3))
    else if (ParamCount = 2) and (ParamStr(1) = 'write') then WriteForm(ParamStr(2))
    else if (ParamCount = 2) and (ParamStr(1) = 'read') then ReadForm(ParamStr(2))
    else
    begin
      WriteLn(StdErr, 'usage: forms_fpc t2b|b2t IN OUT | write OUT | read IN');
      Halt(2);
    end;
  except
    on E: Exception do
    begin
      WriteLn(StdErr, E.ClassName, ': ', E.Message);
      Halt(1);
    end;
  end;
end.
